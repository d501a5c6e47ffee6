// The window in which a name or a password is typed.
#pragma once

#include "widgets/line_editor.h"
#include "widgets/panel.h"

class TextEntryPopup : public Panel {
public:
    explicit TextEntryPopup(DialogLook look) : Panel{look} {}
    // Centres the window on the screen. A masked text shows as one line of stars, and takes only printable ASCII.
    EFI_STATUS Open(String title, StringView text, UINTN maxLength, bool masked);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP once the entry is accepted or cancelled.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return StoreFocus(focus); }

    bool IsAccepted() const { return Accepted; }
    StringView Text() const { return Editor.Text(); }

private:
    struct Line {
        UINTN Start;
        String Text;
    };

    Rect FieldArea(UINTN row) const;
    std::vector<Line> WrapLines(StringView text) const;
    // As many as the window has fields; the caret's line is among them.
    std::vector<Line> VisibleLines() const;
    UINTN RowOfCaret(std::span<const Line> lines) const;
    EFI_STATUS PlaceCaret(Point pointer);
    void TypeKey(const KeyRecord& key);

    LineEditor Editor;
    UINTN RowCount = 1;
    bool Masked = false;
    bool Accepted = false;
};

// Asks for a text under one of the driver's own strings, beginning with `text`. EFI_UNSUPPORTED when the user cancels,
// which leaves `text` as it was. For a password, pass a SecretString (uefi/secret.h): no other copy remains.
EFI_STATUS RunTextInputBox(DialogLook look, EFI_STRING_ID title, UINTN maxLength, bool masked, String& text);
