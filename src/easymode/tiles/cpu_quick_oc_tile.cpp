#include "easymode/tiles/cpu_quick_oc_tile.h"

#include "art/tiles.h"
#include "easymode/cpu_quick_oc.h"
#include "easymode/easy_settings.h"
#include "forms/callback_context.h"
#include "strings/tiles.h"

namespace {

constexpr int STANDARD_SWITCH_TOP = 45;
constexpr int WIDE_SWITCH_TOP = 43;

// The preset changes other settings too. The tiles that show those read them again at the drawing that follows.
EFI_STATUS ToggleCpuQuickOc() {
    TRY(SetEditedSetupByte(SETUP_CPU_QUICK_OC, GetCpuQuickOcSetting() == 0 ? 1 : 0));
    const BrowserDataAccess access;
    RunLoadOptimizedCpuOc();
    return EFI_SUCCESS;
}

} // namespace

CpuQuickOcTile::CpuQuickOcTile(Rect area) : FramedTile{area, STR_CPU_QUICK_OC, ART_TILE_QUICK_OC} {
    Frame.MarkButtonClicked();
}

EFI_STATUS CpuQuickOcTile::Draw() {
    if (const bool on = GetCpuQuickOcSetting() != 0; std::exchange(ShownOn, on) != on) {
        Frame.Invalidate();
    }
    return FramedTile::Draw();
}

void CpuQuickOcTile::PaintContent(Surface surface) {
    const Artwork& on = HasFocus ? ART_QUICK_OC_ON_HOVER : ART_QUICK_OC_ON;
    const Artwork& off = HasFocus ? ART_QUICK_OC_OFF_HOVER : ART_QUICK_OC_OFF;
    const ImageRecord& picture = CachedImage(ShownOn ? on : off);
    PaintImage(surface, picture,
               {(surface.Width() - picture.Width()) / 2, ForScreen(STANDARD_SWITCH_TOP, WIDE_SWITCH_TOP)});
}

EFI_STATUS CpuQuickOcTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = Frame.HandleAction(action);
    return Frame.Clicked ? ToggleCpuQuickOc() : status;
}
