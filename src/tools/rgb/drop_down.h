// The two parts of the screen's drop-downs: a button that names the choice, and the list that opens below it.
#pragma once

#include "tools/rgb/rgb_layout.h"
#include "widgets/list_box.h"

class RgbChoiceButton : public Button {
public:
    void SetUp(Point position, std::initializer_list<Artwork> faces, FontSize font);
    // Centred in the first `width` pixels, which leaves room for the arrow.
    void ShowChoice(EFI_STRING_ID name, int width);

private:
    FontSize CaptionFont;
};

// HandleAction answers CLOSE_LOOP for Esc, and once a row is chosen.
class RgbChoiceList : public ListBox {
public:
    // As tall as its rows.
    RgbChoiceList(const RgbLayout& layout, Point position, int width, std::span<const EFI_STRING_ID> names);
    // It scrolls when they do not fit.
    RgbChoiceList(const RgbLayout& layout, Rect area, std::span<const EFI_STRING_ID> names);

    static int HeightFor(const RgbLayout& layout, UINTN rows);

    EFI_STATUS HandleAction(ActionRecord& action) override;

    std::optional<int> Chosen;
};
