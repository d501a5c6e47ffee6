#include "tools/rgb/effect_controls.h"

#include "art/controls.h"
#include "art/rgb.h"
#include "core/hii_strings.h"
#include "graphics/image_files.h"
#include "graphics/layer_makers.h"
#include "graphics/text_layers.h"
#include "tools/rgb/effect_list.h"

namespace {

constexpr Color LABEL_COLOR = 0xFAFAFA;
constexpr Color UNLIT_LABEL_COLOR = 0x7B7B7B;

} // namespace

EFI_STATUS RgbEffectControls::Initialize() {
    Exit.SetPosition(Layout.Effects.Exit);
    Exit.SetFaces({ART_DIALOG_BUTTON, ART_DIALOG_BUTTON_FOCUS});
    Exit.SetText(OwnText(STR_RGB_EXIT));
    Exit.MarkButtonClicked();

    Toggle.SetPosition(Layout.Effects.Toggle);
    Toggle.SetFaces({ART_RGB_TOGGLE, ART_RGB_TOGGLE_HOVER});
    Toggle.SetCallback([this](ActionRecord&) {
        Lighting.AllZones = !Lighting.AllZones;
        Toggle.SetState(BUTTON_HOVER, true);
    });

    EffectButton.SetUp(Layout.Effects.EffectButton,
                       {ART_RGB_EFFECT_BUTTON, ART_RGB_EFFECT_BUTTON_HOVER, ART_RGB_EFFECT_BUTTON_PRESSED},
                       Layout.Font);
    EffectButton.SetCallback([this](ActionRecord&) { ChooseEffect(); });
    return SpeedBar.Initialize();
}

EFI_STATUS RgbEffectControls::Draw() {
    const bool lit = Lighting.LedsOn();
    TRY(Exit.Draw());
    TRY(DrawToggle());
    EffectButton.ShowChoice(Lighting.Effect().Name, Layout.Effects.CaptionWidth);
    TRY(EffectButton.Draw());
    TRY(DrawLabel(EffectButton.Bounds(), lit ? ART_RGB_EFFECT_ICON : ART_RGB_EFFECT_ICON_UNLIT, STR_RGB_STYLE));
    if (!Lighting.Effect().HasSpeed) {
        return EFI_SUCCESS;
    }
    TRY(SpeedBar.Draw());
    return DrawLabel(SpeedBar.Area(), lit ? ART_RGB_SPEED_ICON : ART_RGB_SPEED_ICON_UNLIT, STR_RGB_SPEED);
}

EFI_STATUS RgbEffectControls::DrawText(Rect area, EFI_STRING_ID text) const {
    const Color color = Lighting.LedsOn() ? LABEL_COLOR : UNLIT_LABEL_COLOR;
    return CreateEllipsisTextLayer(area, OwnText(text), {Layout.Font, TEXT_LEFT | TEXT_ELLIPSIS, color});
}

EFI_STATUS RgbEffectControls::DrawLabel(Rect control, const Artwork& icon, EFI_STRING_ID text) const {
    const ImageRecord& image = CachedImage(icon);
    const int left = Layout.Effects.LabelX;
    TRY(CreateImageLayer({left, control.Centered(image.Extent()).Y}, image));
    return DrawText(Rect::FromEdges(left + image.Width() + Layout.Font.Width, control.Y, control.X, control.Bottom()),
                    text);
}

EFI_STATUS RgbEffectControls::DrawToggle() {
    const Rect box = Toggle.Bounds();
    TRY(Toggle.Draw());
    if (Lighting.AllZones) {
        TRY(CreateImageLayer(box.Origin(), CachedImage(ART_RGB_TOGGLE_CHECK)));
    }
    return DrawText(Rect::FromEdges(box.Right() + Layout.Font.Width, box.Y, Exit.Bounds().X, box.Bottom()),
                    STR_RGB_APPLY_TO_ALL);
}

EFI_STATUS RgbEffectControls::HandleAction(ActionRecord& action) {
    if (!OfferInTurn(action, {&Exit, &Toggle, &EffectButton, &SpeedBar})) {
        return NOT_HANDLED;
    }
    return Exit.Clicked ? CLOSE_LOOP : EFI_SUCCESS;
}

void RgbEffectControls::ChooseEffect() {
    if (const auto row = RgbEffectListPopup(Layout, EffectButton.Bounds(), Lighting.EffectIndex())) {
        Lighting.ChooseEffect(*row);
    }
    EffectButton.SetState(BUTTON_HOVER, true);
    OnListClosed();
}
