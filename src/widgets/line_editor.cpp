#include "widgets/line_editor.h"

EFI_STATUS LineEditor::Allocate(UINTN capacity, UINTN typingLimit) {
    auto storage = TRY(Buffer<CHAR16>::Allocate(2 * capacity));
    WipeStorage();
    Storage = std::move(storage);
    TypingLimit = std::min(typingLimit, capacity);
    Length = SavedLength = CaretIndex = 0;
    Editing = false;
    return EFI_SUCCESS;
}

void LineEditor::SetText(StringView text) {
    Length = std::min(text.size(), Current().size());
    std::ranges::fill(std::copy_n(text.begin(), Length, Current().begin()), Current().end(), CHAR16{0});
    CaretIndex = Length;
}

void LineEditor::BeginEdit() {
    if (!std::exchange(Editing, true)) {
        std::ranges::copy(Current(), Saved().begin());
        SavedLength = CaretIndex = Length;
    }
}

void LineEditor::BeginEmptyEdit() {
    if (!Editing) {
        BeginEdit();
        SetText({});
    }
}

void LineEditor::EndEdit() {
    Editing = false;
    CaretIndex = Length;
}

void LineEditor::CancelEdit() {
    if (Editing) {
        SetText({Saved().data(), SavedLength});
    }
    EndEdit();
}

void LineEditor::Type(CHAR16 character) {
    BeginEmptyEdit();
    if (Length < TypingLimit) {
        std::ranges::copy_backward(Current().subspan(CaretIndex, Length - CaretIndex), Current().begin() + Length + 1);
        Current()[CaretIndex++] = character;
        ++Length;
    }
}

void LineEditor::Remove(UINTN index) {
    if (index < Length) {
        std::ranges::copy(Current().first(Length).subspan(index + 1), Current().begin() + index);
        Current()[--Length] = 0;
    }
}

bool LineEditor::HandleEditingKey(ActionCode key) {
    switch (key) {
    case ACTION_BACKSPACE:
        BeginEmptyEdit();
        if (CaretIndex > 0) {
            Remove(--CaretIndex);
        }
        return true;
    case ACTION_DELETE:
        BeginEmptyEdit();
        Remove(CaretIndex);
        return true;
    case ACTION_LEFT:
        BeginEdit();
        MoveCaret(CaretIndex > 0 ? CaretIndex - 1 : 0);
        return true;
    case ACTION_RIGHT:
        BeginEdit();
        MoveCaret(CaretIndex + 1);
        return true;
    case ACTION_HOME:
    case ACTION_END:
        BeginEdit();
        MoveCaret(key == ACTION_HOME ? 0 : Length);
        return true;
    default:
        return false;
    }
}

bool LineEditor::Blink() {
    if (--BlinkCountdown > 0) {
        return false;
    }
    BlinkCountdown = BLINK_TICKS;
    CaretShown = !CaretShown;
    return true;
}
