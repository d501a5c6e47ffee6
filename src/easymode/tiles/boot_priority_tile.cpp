#include "easymode/tiles/boot_priority_tile.h"

#include "art/boot_priority.h"
#include "graphics/compositor.h"
#include "strings/boot_priority.h"

namespace {

Rect BelowCaption(Rect tile) {
    return Rect::FromEdges(tile.X, tile.Y + GetEasyModeLayout().ContentTop(), tile.Right(), tile.Bottom());
}

} // namespace

BootPriorityTile::BootPriorityTile(Rect area)
    : FramedTile{area, STR_BOOT_PRIORITY, ART_BOOT_PRIORITY_TILE},
      List{BelowCaption(area), Frame.OwnLayer(), [this] { return RedrawAlone(); }} {}

EFI_STATUS BootPriorityTile::Draw() {
    TRY(FramedTile::Draw());
    return List.Draw();
}

EFI_STATUS BootPriorityTile::RedrawAlone() {
    TRY(Draw());
    ComposeAndFlushInRect(Bounds());
    return EFI_SUCCESS;
}

EFI_STATUS BootPriorityTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS byFrame = FramedTile::HandleAction(action);
    return HasFocus && Handled(List.HandleAction(action)) ? EFI_SUCCESS : byFrame;
}

bool BootPriorityTile::SetFocus(bool focus) {
    List.SetFocus(focus);
    return FramedTile::SetFocus(focus);
}
