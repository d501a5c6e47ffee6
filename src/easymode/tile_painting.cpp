#include "easymode/tile_painting.h"

#include "graphics/graphic_screen_context.h"
#include "widgets/panel_button.h"

namespace {

constexpr Color BUTTON_OUTLINE = 0x463D36;
// In the order of TILE_FACES.
constexpr VerticalGradient BUTTON_GRADIENTS[] = {{0x311100, 0x000000}, {0x9C3700, 0x290505}};

void CopyBackgroundUnder(const Button& button, Surface face) {
    face.Copy(gGraphicScreenContext->BackgroundLayer->Pixels, -button.Bounds().Origin());
}

} // namespace

void SetButtonCaption(Button& button, Rect box, StringView text, FontSize font, UINT32 alignment) {
    const FittedText fitted = FitText(text, font, box.Width);
    button.SetText(fitted.Text);
    button.SetFont(fitted.Font);
    button.SetTextFormat({BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET});
    if (const auto bitmap = RenderText(fitted.Text, fitted.Font, 0, TextTrace::Off)) {
        button.SetTextOffset(PlaceText(box, *bitmap, fitted.Font, alignment));
    }
}

void PaintImage(Surface surface, const ImageRecord& image, Point at) {
    BlendLayerInto(surface, image.Pixels, at, image.HasAlpha ? BLEND_PER_PIXEL : BLEND_OPAQUE);
}

EFI_STATUS BuildDefaultButtonFaces(Button& button, int transparency) {
    const Size size = button.Bounds().Extent();
    TRY(button.AllocateFaces(size, TILE_FACES.size()));
    for (const ButtonFace face : TILE_FACES) {
        const VerticalGradient& colors = BUTTON_GRADIENTS[static_cast<UINTN>(face)];
        const Shape shape{.Style = SHAPE_RECT | SHAPE_GRADIENT_B,
                          .Outline = BUTTON_OUTLINE,
                          .Fill = colors.Top,
                          .End = colors.Bottom};
        const PixelBuffer painted = TRY(ShapePainter(size, Rect::Of(size), shape));
        CopyBackgroundUnder(button, button.Face(face));
        BlendLayerInto(button.Face(face), painted, {},
                       {.UseLayerAlpha = true, .Alpha = AlphaOfTransparency(transparency)});
    }
    return EFI_SUCCESS;
}

EFI_STATUS BuildImageButtonFaces(Button& button, const Artwork& normal, const Artwork& hover) {
    if (CachedImage(normal).IsEmpty()) {
        return BuildDefaultButtonFaces(button);
    }
    TRY(button.AllocateFaces(CachedImage(normal).Extent(), TILE_FACES.size()));
    for (const ButtonFace face : TILE_FACES) {
        CopyBackgroundUnder(button, button.Face(face));
        PaintImage(button.Face(face), CachedImage(face == ButtonFace::Normal ? normal : hover), {});
    }
    return EFI_SUCCESS;
}

EFI_STATUS PaintPanelIntoButtonFaces(Button& button, Rect area, VerticalGradient normal, VerticalGradient hover,
                                     GradientRange rows) {
    if (button.Face(ButtonFace::Focus).IsEmpty()) {
        TRY(button.AllocateFaces(button.Bounds().Extent(), TILE_FACES.size()));
    }
    for (const ButtonFace face : TILE_FACES) {
        const VerticalGradient& colors = face == ButtonFace::Normal ? normal : hover;
        const Surface panel = button.Face(face).Crop(area);
        PaintVerticalGradient(panel, panel.Bounds(),
                              {.Start = colors.Top, .End = colors.Bottom, .Range = rows, .WholeArea = true});
    }
    return EFI_SUCCESS;
}

void SetButtonFocus(Button& button, bool focus) {
    button.SetFocus(focus);
    if (!focus) {
        button.SetState(BUTTON_HOVER, false);
    }
}
