#include "widgets/icon_list.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"

IconList::IconList(DialogLook look, const FileBrowserLayout& layout, Rect area)
    : PopupList{look}, IconCellWidth{layout.IconCellWidth} {
    SetStyle(0);
    SetArea(area);
    HasFocus = false;
    Font = layout.Font;
    NormalTextColor = 0x141414;
    SelectedTextColor = 0xF5F5F5;
    HighlightColor = 0xC80305;
    OwnCapacity = std::max(area.Height / CurrentLayout().LineHeight, 1);
}

void IconList::SetItems(std::vector<Item> items) {
    std::vector<PopupListRow> rows;
    Icons.clear();
    for (int index = 0; Item & item : items) {
        rows.push_back({std::move(item.Text), index++});
        Icons.push_back(item.Icon);
    }
    SetRows(std::move(rows));
    Select(0);

    const LayoutMetrics& layout = CurrentLayout();
    const int barRoom = HasScrollBar() ? layout.MainFrame.RightMargin : 0;
    PlaceRows(Rect::At(Bounds().Origin(), {Bounds().Width - barRoom, layout.LineHeight}));
    TextIndent = !Icons.empty() && Icons.front() != nullptr ? IconCellWidth : 0;
}

EFI_STATUS IconList::DrawRow(int row) const {
    TRY(PopupList::DrawRow(row));
    if (Icons[row] == nullptr) {
        return EFI_SUCCESS;
    }
    const ImageRecord& icon = CachedImage(*Icons[row]);
    const Rect area = AreaOfRow(row);
    return CreateImageLayer(
        Rect{area.X + IconCellOffset, area.Y, IconCellWidth, area.Height}.Centered(icon.Extent()).Origin(), icon);
}
