#include "tools/rgb/effect_list.h"

#include "graphics/blur.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/popup_backdrop.h"
#include "tools/rgb/drop_down.h"
#include "tools/rgb/led_effects.h"
#include "widgets/modal_loop.h"

namespace {

constexpr Color SHADE = 0x050505;
constexpr UINT8 SHADE_ALPHA = 102;
constexpr int BUTTON_OVERLAP = 4;

auto GetRgbEffectNameIds() {
    std::array<EFI_STRING_ID, std::size(RgbEffectTable)> names{};
    std::ranges::transform(RgbEffectTable, names.begin(), &RgbEffect::Name);
    return names;
}

void DarkenScreen() {
    LayerPtr screen = CopyBackgroundToLayer(gGraphicScreenContext->Bounds());
    if (!screen) {
        return;
    }
    Ignore(BoxBlur(screen->Pixels, {5, 5}));
    screen->Pixels.View().ForEachPixel([](Pixel& pixel) { pixel.SetRgb(BlendPixel(SHADE, pixel, SHADE_ALPHA)); });
    AddOneShotLayer(std::move(screen));
    ComposeAndFlush();
}

} // namespace

std::optional<int> RgbEffectListPopup(const RgbLayout& layout, Rect button, int current) {
    DarkenScreen();
    RgbChoiceList list{layout,
                       {button.X, button.Bottom() - BUTTON_OVERLAP, button.Width, layout.EffectListHeight},
                       GetRgbEffectNameIds()};
    list.Select(current);
    Ignore(RunModalLoop(list, {.AfterDraw = RefreshHeaderClock}));
    return list.Chosen;
}
