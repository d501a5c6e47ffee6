// Wrapped text: a subtitle of a page, the help text, or the text of a message box. Outside the main frame it gets a
// scroll bar when it does not fit.
#pragma once

#include "widgets/line_window.h"

#include <vector>

class TextArea : public Control {
public:
    TextArea();

    // EFI_UNSUPPORTED while the statement is hidden, EFI_NOT_FOUND without a text.
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool /*focus*/) override { return false; }
    // For a subtitle of the main frame the height is that of one line, and the area takes what its text needs.
    void SetDimensions(Size size) override;

    // In place of the title string of a record's opcode, which is read anew for every Draw.
    void SetText(StringView text) { FixedText = text; }
    // Of the whole text when it is wrapped at that width.
    int GetHeight(int width) const;
    // As of the last Draw.
    bool CanScroll() const { return Bar != nullptr; }
    // Up and Down. NOT_HANDLED while all of the text is in view.
    EFI_STATUS ScrollKey(const ActionRecord& action);

    std::optional<Color> TextColor;
    // The keys go to this text, which shows in its colour.
    bool HasKeyboard = false;

private:
    String CurrentText() const;
    bool IsHeading() const;
    Color CurrentColor(bool grayedOut) const;
    void Wrap(StringView text);
    EFI_STATUS DrawWrapped(StringView text, Color color);
    EFI_STATUS HandlePointer(ActionRecord& action);

    FontSize Font;
    String FixedText;
    // The text that `Lines` was made from.
    String WrappedText;
    std::vector<String> Lines;
    LineWindow View;
    // Only while it is needed: a page has many subtitles.
    std::unique_ptr<ScrollBar> Bar;
    bool PointerOver = false;
};
