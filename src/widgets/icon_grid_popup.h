// The board tools as a grid of icons on a dark veil over the whole screen. It stays open while a tool runs.
#pragma once

#include "uefi/standard_protocols/hii_string.h"
#include "widgets/panel_button.h"

#include <vector>

struct ToolItem {
    Artwork Icon;
    Artwork Highlight;
    // Of the driver's own strings.
    EFI_STRING_ID CaptionId = 0;
    std::function<void(const ToolItem& item, int index)> Launch;
};

struct IconGridLayout {
    Size Extent;
    // In percent.
    int Transparency = 0;
    FontSize Font;
};

// Returns when the user closes the grid, and always with EFI_ABORTED.
EFI_STATUS RunIconGridPopup(std::span<const ToolItem> items, const IconGridLayout& layout);

class IconGridPopup : public PanelButton {
public:
    // `items` must outlive it.
    IconGridPopup(std::span<const ToolItem> items, const IconGridLayout& layout);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP for Esc.
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    int ItemCount() const { return static_cast<int>(Items.size()); }
    Point CellOf(int index) const { return {index % Grid.Width, index / Grid.Width}; }
    Result<std::unique_ptr<Button>> CreateItemButton(int index) const;
    EFI_STATUS CreateItemButtons();
    void MakeCurrent(int index);
    bool OfferToItems(ActionRecord& action);
    EFI_STATUS HandleKey(ActionCode code);

    std::span<const ToolItem> Items;
    FontSize Font;
    // In columns and rows.
    Size Grid;
    int CurrentItem = 0;
    std::vector<std::unique_ptr<Button>> ItemButtons;
    LayerPtr HighlightLayer;
};
