// One card of a ReorderList. It has a button's faces and state, but the list draws it and handles its input.
#pragma once

#include "widgets/button.h"

#include <vector>

struct CardTextLayout {
    // Where the text starts in the card.
    Point Origin{5, 5};
    int RightMargin = 0;
    int BottomMargin = 0;
    // Fewer lines than this are spread over the card; a longer text is cut, and has CappedGap above each line.
    int MaxLines = 2;
    int CappedGap = 0;
    FontSize NormalFont{5, 5};
    // All cards are wrapped for this font, so that no line changes when the focus comes.
    FontSize FocusedFont{5, 5};
};

class ReorderCard : public Button {
public:
    explicit ReorderCard(const CardTextLayout& layout) : Layout{layout} {}

    // Sets the text and wraps it for the card's size.
    void SetCardText(StringView text);
    void PaintText(Surface surface, FontSize font, Color color) const;
    // Where the widest line that PaintText draws in this font ends.
    int TextRight(FontSize font) const;

    // Its place in the list; the first is 1.
    int Order = 0;
    // The pointer cannot take hold of it.
    bool Pinned = false;
    // Otherwise Enter and a click choose nothing.
    bool Choosable = true;
    std::unique_ptr<Button> SecondButton;

private:
    CardTextLayout Layout;
    std::vector<String> Lines;
    int LineGap = 0;
};
