// A panel with a list of texts to choose from: the drop-down lists of the board tools and easy mode's languages.
// Set the fonts, then the items, then the highlight.
#pragma once

#include "uefi/standard_protocols/hii_string.h"
#include "widgets/line_window.h"
#include "widgets/panel_button.h"

#include <vector>

struct ListBoxSettings {
    // The rows grow with their texts, as far as the panel has room.
    Size Row;
    // Of the first row in the panel.
    Point Offset;
    // Where the text starts with LIST_TEXT_AT_MARGIN.
    int TextMargin = 0;
    // From the top of a row to that of its font's height.
    int TextY = 0;
    // On each side of the marker.
    int MarkerMargin = 0;
    int VisibleRows = 1;
    // In percent. The row's background shows through the highlight bar only with BlendHighlight.
    int HighlightTransparency = 0;
    bool BlendHighlight = false;
    int RowSpacing = 0;
};

// Of the alignments the first that is set decides. Without any, the text stands at the left, after the marker's room.
enum ListBoxFlags : UINT32 {
    LIST_TEXT_CENTER = 0x2,
    LIST_TEXT_RIGHT = 0x4,
    LIST_TEXT_AT_MARGIN = 0x8,
    // Every Draw puts the panel on top. The rows always are.
    LIST_RAISE_LAYERS = 0x10,
};

class ListBox : public PanelButton {
public:
    // It starts with the focus, and with the first item selected.
    explicit ListBox(const ListBoxSettings& settings);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP for Esc: the owner is asked to close the list.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return StoreFocus(focus); }

    // Called with the selected index at Enter and at a click on a row.
    void SetCallback(std::function<void(int index)> callback) { OnChosen = std::move(callback); }

    void SetItemFont(FontSize normal, FontSize selected);
    void SetItems(std::vector<String> items);
    // An id without a string is dropped, and the indices count only the rest.
    void SetItems(EFI_HII_HANDLE package, std::span<const EFI_STRING_ID> ids);
    // The bar is made by the first call, as large as a row is then. Without it the selection does not show.
    void SetHighlight(Color normalText, Color selectedText, Color bar);
    void SetHighlight(Color normalText, Color selectedText, const Shape& bar);
    // Keeps room for the picture at the left of every row; the list does not draw it.
    void SetArrowImages(const Artwork& marker);

    // An index outside the list selects the nearest item.
    void Select(int index);
    int Selected() const { return Selection; }
    int ItemCount() const { return static_cast<int>(Items.size()); }
    const String& ItemText(int index) const { return Items[index]; }
    // On the screen; of an item outside the window, where it would be.
    Rect RowArea(int index) const;

    UINT32 ListFlags = 0;

private:
    int RowPitch() const { return Settings.Row.Height + Settings.RowSpacing; }
    int RowWidth() const;

    int TextX(int textWidth) const;
    EFI_STATUS DrawRow(int index);
    EFI_STATUS DrawScrollBar();

    EFI_STATUS HandleKey(ActionCode code);
    EFI_STATUS HandleMouse(ActionRecord& action);
    void TurnPage(int direction);
    void Choose() const;
    void OnScroll(ScrollBarEvent event);

    ListBoxSettings Settings;
    std::vector<String> Items;
    int Selection = 0;
    LineWindow Window;
    // With its margin; 0 without a marker.
    int MarkerRoom = 0;
    FontSize NormalFont;
    FontSize SelectedFont;
    Color NormalText = 0;
    Color SelectedText = 0;
    PixelBuffer HighlightBar;
    ScrollBar Bar;
    std::function<void(int)> OnChosen;
};
