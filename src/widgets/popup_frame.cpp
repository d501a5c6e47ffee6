#include "widgets/popup_frame.h"

#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/panel_painters.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"
#include "widgets/overlay_layer.h"

namespace {

constexpr Color TITLE_COLOR = 0xF5F5F5;
constexpr Color TITLE_ENGRAVING_COLOR = 0x282828;
constexpr int TITLE_PADDING = 3;
constexpr int UNDERLINE_GAP = 2;

void BlendRow(Surface surface, int y, Pixel glow) {
    for (Pixel& pixel : surface.Row(y)) {
        pixel.SetRgb(BlendPixel(glow, pixel, glow.Alpha()));
    }
}

} // namespace

PopupFrame::PopupFrame() {
    const PopupFrameMetrics& metrics = CurrentLayout().PopupFrame;
    Control::SetPosition(metrics.Area.Origin());
    Control::SetDimensions(metrics.Area.Extent());
    SetTitlePosition(metrics.Title);
    SetTitleFont(metrics.TitleFont);
    CloseButton.MarkButtonClicked();
}

void PopupFrame::SetTitle(StringView title) {
    TitleText = title;
    TitleLayer.reset();
    TitleUnderlineLayer.reset();
}

EFI_STATUS PopupFrame::Draw() {
    if (!FrameLayer) {
        TRY(BuildFrame());
    }
    FrameLayer->Visible = true;
    if (Has(POPUP_FRAME_TITLE)) {
        TRY(DrawTitle());
    }
    if (!Has(POPUP_FRAME_CLOSE_BUTTON)) {
        return EFI_SUCCESS;
    }
    if (CloseButton.Bounds().IsEmpty()) {
        TRY(BuildCloseButton());
    }
    return CloseButton.Draw();
}

EFI_STATUS PopupFrame::BuildFrame() {
    SavedBackground = CopyBackgroundToLayer(Bounds());
    FrameLayer = TRY(CreateOverlayLayer(Bounds(), BLEND_OPAQUE));
    const Surface picture = FrameLayer->Pixels;
    if (gGraphicScreenContext != nullptr) {
        picture.Copy(gGraphicScreenContext->ShownBuffer, -Bounds().Origin());
    }

    // The outer half of each glow lies on the screen behind the window.
    const PopupFrameMetrics& metrics = CurrentLayout().PopupFrame;
    const int glowRows = static_cast<int>(metrics.EdgeGlow.size());
    const int outside = glowRows / 2;
    const Surface body = picture.Crop({0, outside, picture.Width(), picture.Height() - 2 * outside});
    if (Has(POPUP_FRAME_GRADIENT)) {
        ShapePainter(body, body.Bounds(),
                     {.Style = SHAPE_GRADIENT_A | SHAPE_WHOLE_AREA,
                      .Fill = FillColour,
                      .End = FillEndColour,
                      .Columns = {.From = metrics.GradientStart}});
    } else {
        body.FillRgb(FillColour);
    }
    for (int row = 0; row < glowRows; ++row) {
        BlendRow(picture, row, metrics.EdgeGlow[row]);
        BlendRow(picture, picture.Height() - 1 - row, metrics.EdgeGlow[row]);
    }
    return EFI_SUCCESS;
}

EFI_STATUS PopupFrame::DrawTitle() {
    if (!TitleLayer) {
        TRY(BuildTitle());
    }
    TitleLayer->Visible = true;
    if (Has(POPUP_FRAME_TITLE_UNDERLINE)) {
        if (!TitleUnderlineLayer) {
            TRY(BuildUnderline());
        }
        TitleUnderlineLayer->Visible = true;
    }
    return EFI_SUCCESS;
}

EFI_STATUS PopupFrame::BuildTitle() {
    const int room = Bounds().X + CurrentLayout().PopupFrame.CloseButton.X - TitlePosition.X - TITLE_PADDING;
    const String title = CutWithEllipsis(TitleText, TitleFont, room);
    const TextBitmap dark = TRY(RenderText(title, TitleFont, TITLE_ENGRAVING_COLOR, TextTrace::Off));
    const TextBitmap light = TRY(RenderText(title, TitleFont, TITLE_COLOR));
    const Size size{light.Width() + TITLE_PADDING, light.Height() + TITLE_PADDING};
    TitleLayer = TRY(CreateOverlayLayer(Rect::At(TitlePosition, size)));
    const Surface picture = TitleLayer->Pixels;
    picture.Copy(FramePicture(), Bounds().Origin() - TitlePosition);
    BlendLayerInto(picture, dark.Pixels, {0, 0}, BLEND_PER_PIXEL);
    BlendLayerInto(picture, light.Pixels, {1, 1}, BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}

EFI_STATUS PopupFrame::BuildUnderline() {
    const std::span<const Pixel> colors = CurrentLayout().PopupFrame.TitleUnderline;
    const Rect area{TitlePosition.X, TitlePosition.Y + TitleFont.Height + UNDERLINE_GAP, TitleLayer->Pixels.Width(),
                    static_cast<int>(colors.size())};
    TitleUnderlineLayer = TRY(CreateOverlayLayer(area, BLEND_PER_PIXEL));
    for (int row = 0; row < area.Height; ++row) {
        std::ranges::fill(TitleUnderlineLayer->Pixels.View().Row(row), colors[row]);
    }
    return EFI_SUCCESS;
}

EFI_STATUS PopupFrame::BuildCloseButton() {
    const PopupFrameMetrics& metrics = CurrentLayout().PopupFrame;
    const Point position =
        Has(POPUP_FRAME_CLOSE_BUTTON_PLACED) ? CloseButtonPosition : Bounds().Origin() + metrics.CloseButton.Origin();
    TRY(CloseButton.AllocateFaces(metrics.CloseButton.Extent(), 2));
    CloseButton.SetPosition(position);
    const auto paint = [&](ButtonFace look, UINT32 flags, Color color) {
        const Surface face = CloseButton.Face(look);
        face.Copy(FramePicture(), Bounds().Origin() - position);
        PaintCloseButtonFace(face, {.BevelSize = metrics.CloseCrossSize,
                                    .Flags = flags,
                                    .Cross = color,
                                    .Frame = color,
                                    .Shadow = 0x141414,
                                    .Glow = 0xFFFFFF});
    };
    paint(ButtonFace::Normal, CLOSE_FACE_SHADOW, 0xD2D2D2);
    paint(ButtonFace::Focus, CLOSE_FACE_GLOW, 0xFAFAFA);
    return EFI_SUCCESS;
}

EFI_STATUS PopupFrame::HandleAction(ActionRecord& action) {
    // Until it is drawn, and without its style, the button has no area and takes nothing.
    const EFI_STATUS status = CloseButton.HandleAction(action);
    return CloseButton.Clicked ? CLOSE_LOOP : status;
}

void PopupFrame::Close() {
    FrameLayer.reset();
    TitleLayer.reset();
    TitleUnderlineLayer.reset();
    CloseButton.OwnLayer().Unlink();
    if (SavedBackground) {
        AddOneShotLayer(std::move(SavedBackground));
        ComposeAndFlush();
    }
    Popup.Release();
}
