#include "widgets/panel_button.h"

#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr int SHADOW_DISTANCE = 2;
// A caption that is centred or at the bottom keeps this much free below it.
constexpr int CAPTION_LEADING = 6;

} // namespace

PanelButton::PanelButton() : BalloonPosition{CurrentLayout().Balloon.Offset}, CaptionFont{CurrentLayout().Font} {
    Picture.Callback = HideLayerOnFlush;
}

void PanelButton::SetPosition(Point position) {
    if (Has(PANEL_BUTTON_BLEND) && position != Bounds().Origin()) {
        Invalidate();
    }
    Picture.Position = position;
    Control::SetPosition(position);
}

void PanelButton::SetColors(const PanelButtonColors& colors) {
    Colors = colors;
    ShadowColor = 0x000000;
    Invalidate();
}

void PanelButton::SetFaces(int count, FaceStyle style) {
    FaceCount = count == 2 || count == 3 ? count : 1;
    FaceExtent = Bounds().Extent();
    Faces = {};
    for (int face = 0; face < FaceCount; ++face) {
        Faces[face] = (IsFlat() ? BuildRowFace(Colors[face]) : BuildFace(Colors[face], style)).value_or(PixelBuffer{});
    }
    Invalidate();
}

Surface PanelButton::Face(ButtonFace face) {
    Invalidate();
    const auto index = static_cast<UINTN>(face);
    if (IsRowFace(index)) {
        auto whole = AllocatePixels(FaceExtent);
        if (!whole) {
            return {};
        }
        for (int y = 0; y < FaceExtent.Height; ++y) {
            whole->View().Copy(Faces[index], {0, y});
        }
        Faces[index] = std::move(*whole);
    }
    return Faces[index];
}

UINT32 PanelButton::ShapeFlags() const {
    if (Has(PANEL_BUTTON_SOLID)) {
        return SHAPE_SOLID;
    }
    UINT32 flags = SHAPE_FLOOD;
    if (Has(PANEL_BUTTON_GRADIENT_A)) {
        flags = SHAPE_GRADIENT_A | SHAPE_WHOLE_AREA;
    } else if (Has(PANEL_BUTTON_GRADIENT_B)) {
        flags = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA;
    }
    if (Has(PANEL_BUTTON_OUTLINE)) {
        flags |= SHAPE_RECT | (Has(PANEL_BUTTON_INNER_OUTLINE) ? SHAPE_INNER_OUTLINE : 0);
    }
    return flags;
}

bool PanelButton::IsFlat() const {
    return Has(PANEL_BUTTON_PLAIN_FACE) && ShapeFlags() == SHAPE_FLOOD;
}

// What BuildFace paints for a flat face, in one row: the fill reaches the edges unless it finds no interior.
Result<PixelBuffer> PanelButton::BuildRowFace(const FaceColors& colors) const {
    PixelBuffer row = TRY(AllocatePixels({FaceExtent.Width, 1}));
    if (FaceExtent.Height >= 2 && ColorsDiffer(colors.Outline, TransparentKey)) {
        row.View().FillRgb(colors.Fill);
    }
    return row;
}

Result<PixelBuffer> PanelButton::BuildFace(const FaceColors& colors, FaceStyle style) const {
    PixelBuffer face = TRY(AllocatePixels(Bounds().Extent()));
    const Shape shape{.Style = ShapeFlags(),
                      .Outline = colors.Outline,
                      .Inner = colors.Inner,
                      .Fill = colors.Fill,
                      .End = colors.End};
    if (Has(PANEL_BUTTON_PLAIN_FACE)) {
        ShapePainterInto(face, shape);
    } else if (style == FaceStyle::Shape) {
        ShapePainter(face, face.Bounds(), shape);
    } else {
        PaintTwoBandFace(face, face.Extent(),
                         {.Style = shape.Style,
                          .Outline = colors.Outline,
                          .Inner = colors.Inner,
                          .TopStart = colors.Fill,
                          .TopEnd = colors.End,
                          .BottomStart = colors.End,
                          .BottomEnd = colors.LowerEnd});
    }
    return face;
}

EFI_STATUS PanelButton::Draw() {
    if (!Drawn) {
        TRY(Paint());
        Drawn = true;
    }
    Picture.Visible = true;
    return Has(PANEL_BUTTON_BALLOON) ? DrawBalloon() : EFI_SUCCESS;
}

ConstSurface PanelButton::BackgroundLayerUnder() const {
    if (BackgroundSource != PanelBackground::BackgroundLayer || gGraphicScreenContext == nullptr ||
        !gGraphicScreenContext->BackgroundLayer) {
        return {};
    }
    const ConstSurface background = gGraphicScreenContext->BackgroundLayer->Pixels;
    return background.Bounds().Contains(Bounds()) ? background.Crop(Bounds()) : ConstSurface{};
}

ConstSurface PanelButton::Background() const {
    const ConstSurface layer = BackgroundLayerUnder();
    return !layer.IsEmpty() ? layer : SavedBackground ? SavedBackground->Pixels.View() : ConstSurface{};
}

void PanelButton::GiveBackPicture() {
    Picture.Pixels = {};
    Invalidate();
}

void PanelButton::SaveBackground() {
    // The background layer lasts as long as the panel, and a copy of it would only double it.
    if (!BackgroundLayerUnder().IsEmpty()) {
        SavedBackground.reset();
        return;
    }
    // Once the panel is on the screen, another copy of the same place would hold the panel itself.
    if (!SavedBackground || (Has(PANEL_BUTTON_BLEND) && SavedBackground->Area() != Bounds())) {
        SavedBackground = CopyBackgroundToLayer(Bounds());
    }
}

EFI_STATUS PanelButton::Paint() {
    SaveBackground();
    if (Picture.Pixels.Extent() != Bounds().Extent()) {
        Picture.Pixels = TRY(AllocatePixels(Bounds().Extent()));
    }
    if (!Picture.IsListed()) {
        AddLayer(Picture);
    }
    BlendFace();
    return Has(PANEL_BUTTON_CAPTION) ? PaintCaption() : EFI_SUCCESS;
}

void PanelButton::BlendFace() {
    const Surface surface = Picture.Pixels;
    const UINTN index = CurrentFace();
    const PixelBuffer& face = Faces[index];
    Picture.Blend = face.IsEmpty() ? BLEND_KEYED : BLEND_OPAQUE;
    const ConstSurface background = Background();
    const bool blends = Has(PANEL_BUTTON_BLEND) && !background.IsEmpty();
    if (blends) {
        surface.Copy(background);
    } else if (face.IsEmpty()) {
        surface.Fill(TransparentKey);
        return;
    }
    // A face kept as one row is laid on every row.
    const int rows = IsRowFace(index) ? FaceExtent.Height : 1;
    for (int y = 0; y < rows; ++y) {
        if (blends) {
            BlendLayerInto(surface, face, {0, y}, {.UseColorKey = false, .UseLayerAlpha = true, .Alpha = FaceAlpha});
        } else {
            surface.CopyRgb(face, {0, y});
        }
    }
}

Point PanelButton::CaptionPosition(Size text, int shadow) const {
    const auto aligned = [this](UINT32 flag) { return (CaptionAlignment & flag) != 0; };
    const Size room{Bounds().Width - text.Width, Bounds().Height - text.Height - CAPTION_LEADING};
    Point position{shadow, 0};
    if (aligned(CAPTION_CENTER_X)) {
        position.X = room.Width / 2;
    } else if (aligned(CAPTION_RIGHT)) {
        position.X = room.Width - 1;
    } else if (aligned(CAPTION_OFFSET_X)) {
        position.X = CaptionOffset.X;
    }
    if (aligned(CAPTION_CENTER_Y)) {
        position.Y = room.Height / 2;
    } else if (aligned(CAPTION_BOTTOM)) {
        position.Y = room.Height - shadow - 1;
    } else if (aligned(CAPTION_OFFSET_Y)) {
        position.Y = CaptionOffset.Y;
    }
    return position;
}

EFI_STATUS PanelButton::PaintCaption() {
    const int shadow = Has(PANEL_BUTTON_SHADOW) ? SHADOW_DISTANCE : 0;
    const int indent = std::max(CaptionPosition(Bounds().Extent(), shadow).X, 0);
    const String caption = CutWithEllipsis(CaptionText, CaptionFont, Bounds().Width - indent);
    const TextBitmap text = TRY(RenderText(caption, CaptionFont, Colors[CurrentFace()].Caption));
    const Point position = CaptionPosition(text.Extent(), shadow);
    if (shadow != 0) {
        const TextBitmap dark = TRY(RenderText(caption, CaptionFont, ShadowColor, TextTrace::Off));
        BlendLayerInto(Picture.Pixels, dark.Pixels, position + Point{-shadow, shadow}, BLEND_PER_PIXEL);
    }
    BlendLayerInto(Picture.Pixels, text.Pixels, position, BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}

EFI_STATUS PanelButton::DrawBalloon() {
    return Balloon.Draw({.Position = BalloonPosition,
                         .Text = CaptionText,
                         .Font = CaptionFont,
                         .TextColor = Colors[CurrentFace()].Caption,
                         .Shadow = Has(PANEL_BUTTON_SHADOW) ? std::optional{ShadowColor} : std::nullopt});
}

void PanelButton::Close() {
    // A panel over the background layer kept no copy of its own.
    if (const ConstSurface under = BackgroundLayerUnder(); !SavedBackground && Picture.IsListed() && !under.IsEmpty()) {
        if (auto copy = PixelBuffer::CopyOf(under)) {
            SavedBackground = CreateLayer(Bounds().Origin(), std::move(*copy), BLEND_OPAQUE).value_or(nullptr);
        }
    }
    Picture.Unlink();
    Invalidate();
    Balloon.Remove();
    if (SavedBackground) {
        AddOneShotLayer(std::move(SavedBackground));
        ComposeAndFlush();
    }
    Popup.Release();
}
