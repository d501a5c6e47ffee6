// A text being typed, its caret, and the editing keys that all text fields share. It draws nothing, and wipes every
// copy of the text that it has held.
#pragma once

#include "core/action_code.h"
#include "uefi/memory.h"

constexpr CHAR16 MASK_CHARACTER = u'*';

class LineEditor {
public:
    LineEditor() = default;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;
    ~LineEditor() { WipeStorage(); }

    // Makes room for `capacity` characters, of which `typingLimit` can be typed, and empties the text.
    EFI_STATUS Allocate(UINTN capacity, UINTN typingLimit);

    StringView Text() const { return {Storage.data(), Length}; }
    // The text, or a mask character for each of its own.
    String ShownText(bool masked) const { return masked ? String(Length, MASK_CHARACTER) : String{Text()}; }
    // Cuts what does not fit. The caret goes to the end.
    void SetText(StringView text);

    UINTN Caret() const { return CaretIndex; }
    void MoveCaret(UINTN index) { CaretIndex = std::min(index, Length); }

    bool IsEditing() const { return Editing; }
    // Remembers the text for CancelEdit, and puts the caret at its end. Does nothing during an edit.
    void BeginEdit();
    void EndEdit();
    // Puts back the text that the edit began with.
    void CancelEdit();

    // These two begin an edit. A character, Backspace or Delete that does so replaces the whole text.
    void Type(CHAR16 character);
    // False for a key that neither moves the caret nor removes a character.
    bool HandleEditingKey(ActionCode key);

    // Counts a timer action; true when the caret has just come or gone.
    bool Blink();
    bool CaretShown = false;

private:
    static constexpr int BLINK_TICKS = 5;

    std::span<CHAR16> Current() { return Storage.Span().first(Storage.size() / 2); }
    std::span<CHAR16> Saved() { return Storage.Span().last(Storage.size() / 2); }
    void WipeStorage() { WipeMemory(Storage.data(), Storage.Span().size_bytes()); }
    void BeginEmptyEdit();
    void Remove(UINTN index);

    // The text in the first half, and in the second the one that the edit began with.
    Buffer<CHAR16> Storage;
    UINTN TypingLimit = 0;
    UINTN Length = 0;
    UINTN SavedLength = 0;
    UINTN CaretIndex = 0;
    bool Editing = false;
    int BlinkCountdown = BLINK_TICKS;
};
