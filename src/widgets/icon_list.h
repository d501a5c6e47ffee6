// A list in dark letters, with an icon in front of each row if it is given any. It has no window of its own: its owner
// draws a light ground first.
#pragma once

#include "widgets/file_browser_layout.h"
#include "widgets/popup_list.h"

class IconList : public PopupList {
public:
    struct Item {
        String Text;
        const Artwork* Icon = nullptr;
    };

    // As many rows show as fit the area, which also holds the scroll bar. It starts without the focus.
    IconList(DialogLook look, const FileBrowserLayout& layout, Rect area);

    EFI_STATUS Draw() override { return DrawRows(); }

    // Selects the first.
    void SetItems(std::vector<Item> items);

protected:
    // From the left of a row to that of the cell in which its icon is centred.
    int IconCellOffset = 2;

private:
    EFI_STATUS DrawRow(int row) const override;

    int IconCellWidth;
    std::vector<const Artwork*> Icons;
};
