#include "tools/fan/fan_button.h"

#include "graphics/fitted_text.h"
#include "graphics/panel_painters.h"
#include "tools/fan/fan_tuning_layout.h"

namespace {

constexpr Color OUTLINE_COLOR = 0x7F7F7F;
constexpr Color COMMAND_COLOR = 0xC0C0C0;
constexpr Color DISABLED_COLOR = 0x909090;
constexpr Color SHADE_COLOR = 0x140202;
constexpr UINT8 SHADE_ALPHA = 130;
constexpr UINT8 CHOSEN_SHADE_ALPHA = 215;

constexpr UINT8 CHOSEN_GLOW_ALPHAS[] = {200, 70, 40, 20, 10};
constexpr UINT8 FOCUS_GLOW_ALPHAS[] = {255, 130, 90, 60, 40, 20, 10};
constexpr UINT8 UNDERLINE_ALPHAS[] = {50, 230, 120, 50, 20, 10, 5};
constexpr UINT8 DIVIDER_ALPHAS[] = {255, 255, 180, 120, 60, 60, 40, 30, 20, 10};

void PaintUnderline(Surface face) {
    int y = face.Height() - CurrentFanLayout().ModePadY - static_cast<int>(std::size(UNDERLINE_ALPHAS));
    for (const UINT8 alpha : UNDERLINE_ALPHAS) {
        Tint(face.Crop({0, y++, face.Width(), 1}), FAN_TEXT_COLOR, alpha);
    }
}

// On the left edge, so that it comes and goes with the button.
void PaintDivider(Surface face) {
    const int height = (face.Height() - 8) / 2;
    for (int x = 0; x < CurrentFanLayout().DividerWidth; ++x) {
        Tint(face.Crop({x, (face.Height() - height) / 2, 1, height}), FAN_ACCENT_COLOR, DIVIDER_ALPHAS[x]);
    }
}

EFI_STATUS PaintOutline(Surface face, FanButtonLook look) {
    if (!look.Focused && !look.Chosen) {
        return PaintGlowPanel(face, {.Outline = OUTLINE_COLOR});
    }
    const Color color = look.Focused ? FAN_TEXT_COLOR : FAN_ACCENT_COLOR;
    const auto alphas = look.Focused ? std::span<const UINT8>{FOCUS_GLOW_ALPHAS} : CHOSEN_GLOW_ALPHAS;
    return PaintGlowPanel(face, {.Flags = GLOW_PANEL_GLOW, .GlowAlphas = alphas, .Outline = color, .Glow = color});
}

} // namespace

FanButton::FanButton(FanFocus element, ScreenCanvas window, Rect area, StringView caption, FanButtonFonts fonts)
    : Element{element}, Backdrop{window.Crop(area)}, Label{caption}, Fonts{fonts} {
    SetArea(area);
    MarkButtonClicked();
}

EFI_STATUS FanButton::Show(FanButtonLook look) {
    if (Painted != look) {
        TRY(PaintFace(look));
        PaintText(Face(ButtonFace::Normal), Rect::Of(Bounds().Extent()), Label,
                  look.Focused ? Fonts.Focus : Fonts.Normal, CaptionColor(look), TEXT_CENTER);
        Painted = look;
    }
    return Draw();
}

EFI_STATUS FanButton::PaintFace(FanButtonLook look) {
    if (!Painted) {
        TRY(AllocateFaces(Bounds().Extent(), 1));
    }
    const Surface face = Face(ButtonFace::Normal);
    face.Copy(Backdrop);
    Tint(face, SHADE_COLOR, look.Chosen ? CHOSEN_SHADE_ALPHA : SHADE_ALPHA);
    if (Element.Area != FAN_FOCUS_MODES) {
        return PaintOutline(face, look);
    }
    PaintUnderline(face);
    if (look.Focused || look.Chosen) {
        return PaintOutline(face, look);
    }
    if (Element.Index != FAN_MODE_ROW[0]) {
        PaintDivider(face);
    }
    return EFI_SUCCESS;
}

Color FanButton::CaptionColor(FanButtonLook look) const {
    if (!IsCommand()) {
        return look.Chosen ? FAN_TEXT_COLOR : FAN_ACCENT_COLOR;
    }
    if (!look.Enabled) {
        return DISABLED_COLOR;
    }
    return look.Focused ? FAN_TEXT_COLOR : COMMAND_COLOR;
}

Point FanButton::PointerRest() const {
    const Rect area = Bounds();
    if (IsCommand()) {
        return {area.Right() - 10, area.Center().Y};
    }
    return {area.Center().X, area.Bottom() - (Element.Area == FAN_FOCUS_MODES ? 16 : 8)};
}
