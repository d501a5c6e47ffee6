#include "widgets/help_tip.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/text_layers.h"
#include "graphics/text_metrics.h"
#include "widgets/graphic_screen.h"
#include "widgets/object.h"

namespace {

constexpr Color FRAME_COLOR = 0xFF0000;
constexpr Color TEXT_COLOR = 0x000000;
constexpr int PADDING = 15;
constexpr int GAP_ABOVE_ANCHOR = 25;

// In ticks.
constexpr int FADE_DELAY = 12;
constexpr int TICKS_PER_STEP = 2;
// A step takes this much alpha from the text and the frame.
constexpr int TEXT_FADE = 10;
constexpr int FRAME_FADE = 5;
constexpr int FADE_STEPS = 25;

class HelpTip : public ScreenPart {
public:
    EFI_STATUS Show(StringView text) {
        const FontSize font = CurrentLayout().Font;
        const HelpTipMetrics& metrics = CurrentLayout().HelpTip;
        const int height = CountWrappedLines(text, font, metrics.TextWidth) * font.LinePitch();
        const Rect area{metrics.Anchor.X, metrics.Anchor.Y - height - GAP_ABOVE_ANCHOR, metrics.TextWidth, height};
        Shown = false;
        TextLayer = TRY(CreateLayer(area, BLEND_PER_PIXEL));
        TRY(RenderTextBuffer(TextLayer->Pixels, text, {font, TEXT_CENTER | TEXT_WRAP, TEXT_COLOR}));
        FrameLayer = TRY(CreateLayer(area.Inset(-PADDING), BLEND_OPAQUE));
        FrameLayer->Pixels.View().Fill(FRAME_COLOR);
        Shown = !text.empty();
        FadeTicks = -FADE_DELAY;
        return EFI_SUCCESS;
    }

    EFI_STATUS Draw() {
        if (!Shown) {
            return EFI_UNSUPPORTED;
        }
        ShowFaded(*FrameLayer, FRAME_FADE);
        ShowFaded(*TextLayer, TEXT_FADE);
        return EFI_SUCCESS;
    }

    EFI_STATUS HandleAction(const ActionRecord& action) {
        if (!Shown || action.IsKey()) {
            return NOT_HANDLED;
        }
        const int before = FadeStep();
        if (IsPointerInRect(FrameLayer->Area(), action.Pointer)) {
            FadeTicks = std::min(FadeTicks, 0);
        } else if (action.IsTimer()) {
            ++FadeTicks;
        }
        Shown = FadeStep() < FADE_STEPS;
        return FadeStep() != before ? EFI_SUCCESS : NOT_HANDLED;
    }

private:
    int FadeStep() const { return std::max(FadeTicks, 0) / TICKS_PER_STEP; }

    void ShowFaded(Layer& layer, int fadePerStep) const {
        layer.Blend.UseLayerAlpha = FadeStep() != 0;
        layer.Blend.Alpha = static_cast<UINT8>(0xFF - FadeStep() * fadePerStep);
        layer.Callback = HideLayerOnFlush;
        layer.Visible = true;
        RaiseLayer(layer);
    }

    LayerPtr FrameLayer;
    LayerPtr TextLayer;
    bool Shown = false;
    // Negative until the fading starts.
    int FadeTicks = 0;
};

} // namespace

void ShowHelpTip(StringView text) {
    if (const auto tip = PartOfScreen<HelpTip>()) {
        Ignore((*tip)->Show(text));
    }
}

EFI_STATUS DrawHelpTip() {
    return TRY(PartOfScreen<HelpTip>())->Draw();
}

EFI_STATUS HelpTipHandleAction(const ActionRecord& action) {
    return TRY(PartOfScreen<HelpTip>())->HandleAction(action);
}
