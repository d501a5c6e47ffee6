#include "easymode/tiles/tools_tile.h"

#include "art/tiles.h"
#include "easymode/easy_page.h"
#include "strings/fan_modes.h"
#include "strings/flash.h"
#include "strings/tiles.h"
#include "tools/fan/fan_tuning.h"
#include "tools/flash/flash_utility.h"

namespace {

struct Metrics {
    int IconTop;
    FontSize GridFont;
};

constexpr Metrics STANDARD{.IconTop = 55, .GridFont = {16, 16}};
constexpr Metrics WIDE{.IconTop = 70, .GridFont = {32, 32}};

constexpr int MAX_VISIBLE_ICONS = 2;
constexpr int GRID_TRANSPARENCY = 5;

std::vector<ToolItem> ToolItemList() {
    return {
        {ART_TOOL_FLASH, ART_TOOL_FLASH_HOVER, STR_FLASH_TITLE,
         [](const ToolItem&, int) { Ignore(RunFlashUtility(0)); }},
        {ART_TOOL_FAN, ART_TOOL_FAN_HOVER, STR_FAN_TUNING_TITLE,
         [](const ToolItem&, int) { Ignore(RunFanTuningScreen()); }},
    };
}

} // namespace

ToolsTile::ToolsTile(Rect area) : FramedTile{area, STR_TOOLS, ART_TILE_TOOLS}, Items{ToolItemList()} {
    Frame.MarkButtonClicked();
}

bool ToolsTile::Tick() {
    if (!Step) {
        if (--Countdown > 0) {
            return false;
        }
        Countdown = RESTING_TICKS;
        Step = 0;
    } else if (++*Step == SLIDE_STEPS) {
        FirstVisible = (FirstVisible + 1) % Items.size();
        Step.reset();
    }
    Frame.Invalidate();
    return true;
}

void ToolsTile::PaintContent(Surface surface) {
    const int width = CachedImage(Items.front().Icon).Width();
    const int visible = std::min(surface.Width() / std::max(width, 1), MAX_VISIBLE_ICONS);
    const int gap = (surface.Width() - width * visible) / (visible + 1);
    const int shift = Step ? (*Step + 1) * ((width + gap) / (SLIDE_STEPS + 1)) : 0;
    // In percent: so much has the first icon faded out, and the one after the last faded in.
    const int faded = Step.value_or(0) * (100 / SLIDE_STEPS);
    for (int place = 0; place < visible + (faded != 0 ? 1 : 0); ++place) {
        const ToolItem& item = Items[(FirstVisible + place) % Items.size()];
        const ImageRecord& icon = CachedImage(HasFocus ? item.Highlight : item.Icon);
        const int transparency = place == 0 ? faded : place == visible ? 100 - faded : 0;
        BlendLayerInto(surface, icon.Pixels, {gap + place * (width + gap) - shift, ForScreen(STANDARD, WIDE).IconTop},
                       {.PerPixelAlpha = icon.HasAlpha,
                        .UseColorKey = false,
                        .UseLayerAlpha = transparency != 0,
                        .Alpha = AlphaOfTransparency(transparency)});
    }
}

EFI_STATUS ToolsTile::HandleAction(ActionRecord& action) {
    TRY(Frame.HandleAction(action));
    if (Frame.Clicked) {
        // The grid covers the page and keeps its own copy of it.
        if (gEasyModePage != nullptr) {
            gEasyModePage->GiveBackTilePictures();
        }
        PopupOpen = true;
        Ignore(RunIconGridPopup(
            Items, {gGraphicScreenContext->ScreenSize, GRID_TRANSPARENCY, ForScreen(STANDARD, WIDE).GridFont}));
        PopupOpen = false;
        RefreshEasyPage();
    }
    return EFI_SUCCESS;
}
