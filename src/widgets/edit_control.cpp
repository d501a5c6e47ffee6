#include "widgets/edit_control.h"

#include "graphics/edit_field.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"

namespace {

constexpr UINT8 GREYED_TEXT_COLOR = 7;

} // namespace

EditControl::EditControl() : FieldFont{CurrentLayout().Font} {}

EFI_STATUS EditControl::InitializeField(UINTN maxLength, bool typeAll) {
    return Editor.Allocate(maxLength, typeAll || maxLength == 0 ? maxLength : maxLength - 1);
}

void EditControl::SetDimensions(Size size) {
    if (HasQuestion()) {
        ItemSetDimensions(size);
    } else {
        Control::SetDimensions(size); // NOLINT(bugprone-parent-virtual-call): a bare field has no margins
    }
}

bool EditControl::SetFocus(bool focus) {
    const bool hadFocus = HasFocus;
    if (!(HasQuestion() ? SetFocusIfSelectable(focus) : StoreFocus(focus))) {
        return false;
    }
    if (focus != hadFocus) {
        EndEdit(true);
    }
    return true;
}

void EditControl::SetText(StringView text) {
    Editor.SetText(text);
    EndEdit();
}

void EditControl::EndEdit(bool select) {
    Editor.EndEdit();
    PopupOpen = false;
    Touched = Touched && !select;
    FirstVisible = 0;
}

Rect EditControl::FieldArea() const {
    return HasQuestion() ? ValueArea() : Bounds();
}

int EditControl::TextLeft() const {
    const EditFieldMetrics& metrics = CurrentLayout().EditField;
    return UseImage ? metrics.TextX : metrics.PlainTextX;
}

String EditControl::ScrollToCaret() {
    const String text = Editor.ShownText(Masked);
    // As much as the font fits, as at rest: a focused field that showed fewer would hide the start of a text that fits.
    const auto visibleFrom = [&, room = FieldArea().Width - 2 * TextLeft()](UINTN first) {
        const StringView rest = StringView{text}.substr(first);
        return rest.substr(0, FitCharCount(rest, FieldFont, room));
    };
    const auto showsTheEndFrom = [&](UINTN first) { return first + visibleFrom(first).size() == text.size(); };
    FirstVisible = std::min(FirstVisible, Editor.Caret());
    while (FirstVisible + visibleFrom(FirstVisible).size() < Editor.Caret()) {
        ++FirstVisible;
    }
    // A text that has become shorter, as one typed over a long one, comes back into sight as far as there is room.
    while (FirstVisible > 0 && showsTheEndFrom(FirstVisible - 1)) {
        --FirstVisible;
    }
    return String{visibleFrom(FirstVisible)};
}

String EditControl::TextAtRest() const {
    const int room = FieldArea().Width - 2 * TextLeft();
    const String text = Editor.ShownText(Masked);
    return Masked ? text.substr(0, FitCharCount(text, FieldFont, room)) : CutWithEllipsis(text, FieldFont, room);
}

EFI_STATUS EditControl::Draw() {
    const bool greyed = HasQuestion() && TRY(IsGreyed());
    if (HasQuestion()) {
        DrawPrompt(greyed);
    }
    const bool takesInput = HasFocus && !IsReadOnly();
    const bool selected = takesInput && !Touched;
    const String text = takesInput ? ScrollToCaret() : TextAtRest();
    OnlyTicksSinceDrawn = true;
    BlinkPending = false;
    DrawnCaret.reset();
    return DrawEditField({.Area = FieldArea(),
                          .Text = text,
                          .Font = FieldFont,
                          .Active = IsEditing(),
                          .Editing = !selected,
                          .CaretIndex = selected ? text.size() : Editor.Caret() - FirstVisible,
                          .ShowCaret = takesInput && Editor.CaretShown,
                          .UseImage = UseImage,
                          .ColorIndex = greyed ? GREYED_TEXT_COLOR : TextColor,
                          .Masked = Masked},
                         takesInput ? &DrawnCaret : nullptr);
}

bool EditControl::DrawBlink() {
    if (!ChangesOnlyByBlinking()) {
        return false;
    }
    return !std::exchange(BlinkPending, false) || !IsError(DrawnCaret->Draw(Editor.CaretShown));
}

EFI_STATUS EditControl::HandleAction(ActionRecord& action) {
    if (IsReadOnly()) {
        return NOT_HANDLED;
    }
    if (action.IsTimer()) {
        if (!HasFocus || !Editor.Blink()) {
            return NOT_HANDLED;
        }
        BlinkPending = true;
        return EFI_SUCCESS;
    }
    OnlyTicksSinceDrawn = false;
    if (action.IsPointer()) {
        Editor.BeginEdit();
        const int x = action.Pointer.Position.X - FieldArea().X - TextLeft();
        const String text = ScrollToCaret();
        Editor.MoveCaret(FirstVisible + CaretIndexFromX(text, FieldFont, x));
    } else if (!action.IsKey()) {
        return NOT_HANDLED;
    } else if (action.Code() == ACTION_SELECT) {
        Store();
        return EFI_SUCCESS;
    } else {
        TRY(HandleKey(action));
    }
    PopupOpen = IsEditing();
    Touched = Touched || IsEditing();
    return EFI_SUCCESS;
}

EFI_STATUS EditControl::HandleKey(const ActionRecord& action) {
    const ActionCode code = action.Code();
    if ((code == ACTION_HOME || code == ACTION_END) && HasQuestion() && !IsEditing()) {
        // They go to the ends of the page.
        return NOT_HANDLED;
    }
    if (code == ACTION_ABORT) {
        Editor.CancelEdit();
    } else if (code == ACTION_UP || code == ACTION_DOWN) {
        Editor.EndEdit();
    } else if (!Editor.HandleEditingKey(code)) {
        if (action.Key.ScanCode != SCAN_NULL || action.Key.UnicodeChar == CHAR_NULL) {
            return NOT_HANDLED;
        }
        Editor.Type(action.Key.UnicodeChar);
    }
    return EFI_SUCCESS;
}

void EditControl::Store() {
    EndEdit();
    if (Callback) {
        Callback(Text());
    }
}

EFI_STATUS EditControl::CommitEdit() {
    if (!IsEditing()) {
        return EFI_UNSUPPORTED;
    }
    Store();
    return EFI_SUCCESS;
}

EFI_STATUS EditControl::HandleClick(ActionRecord& action) {
    if (action.Code() != ACTION_CLICK) {
        return NOT_HANDLED;
    }
    if (action.IsPointerIn(FieldArea())) {
        return EditControl::HandleAction(action);
    }
    Ignore(CommitEdit());
    return NOT_HANDLED;
}
