#include "widgets/button.h"

#include "graphics/blur.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_bitmap.h"

namespace {

constexpr int NARROW_BUTTON_WIDTH = 25;
constexpr int TALL_BUTTON_HEIGHT = 38;

struct GlyphShape {
    Size Extent;
    Point Corners[3];
};

// In the order of ButtonGlyph; the cross has no corners.
constexpr GlyphShape gGlyphShapes[] = {
    {{7, 4}, {{0, 0}, {6, 0}, {3, 3}}},
    {{7, 4}, {{3, 0}, {0, 3}, {6, 3}}},
    {{4, 7}, {{0, 3}, {3, 0}, {3, 6}}},
    {{4, 7}, {{0, 0}, {3, 3}, {0, 6}}},
    {{7, 7}, {}},
};

Result<PixelBuffer> BuildGlyph(ButtonGlyph glyph, Color color) {
    const GlyphShape& shape = gGlyphShapes[static_cast<UINTN>(glyph)];
    PixelBuffer pixels = TRY(AllocatePixels(shape.Extent));
    if (glyph == ButtonGlyph::Cross) {
        DrawCrossGlyph(pixels, pixels.Bounds(), color);
    } else {
        DrawTriangleOutline(pixels, shape.Corners[0], shape.Corners[1], shape.Corners[2], color);
        FloodFillFromCentre(pixels, pixels.Bounds(), color, color);
    }
    return pixels;
}

struct Placement {
    std::optional<Point> Icon;
    Point Caption;
};

Placement Place(UINT32 format, Rect face, Size icon, Size text, Point textOffset) {
    const Size padding = CurrentLayout().ButtonPadding;
    const Point iconCentred = face.Centered(icon).Origin();
    const Point textCentred = face.Centered(text).Origin();
    const int side = padding.Width / 2;
    const int lastLine = face.Height - padding.Height / 2 - text.Height;
    if ((format & BUTTON_IMAGE_LEFT) != 0) {
        return {Point{side, iconCentred.Y},
                {(face.Width - text.Width - icon.Width) / 2 + side + icon.Width, textCentred.Y}};
    }
    if ((format & BUTTON_IMAGE_RIGHT) != 0) {
        return {Point{face.Width - side - icon.Width, iconCentred.Y},
                {(face.Width - side - text.Width - icon.Width) / 2, textCentred.Y}};
    }
    if ((format & BUTTON_IMAGE_ABOVE_TEXT) != 0) {
        return {Point{iconCentred.X, lastLine - icon.Height}, {textCentred.X, lastLine}};
    }
    if ((format & BUTTON_IMAGE_BELOW_TEXT) != 0) {
        return {Point{iconCentred.X, face.Height - padding.Height - icon.Height},
                {textCentred.X, lastLine - icon.Height}};
    }
    return {(format & BUTTON_IMAGE_CENTRE) != 0 ? std::optional{iconCentred} : std::nullopt,
            (format & BUTTON_TEXT_AT_OFFSET) != 0 ? textOffset : textCentred};
}

} // namespace

Button::Button() : Font{CurrentLayout().Font} {
    Picture.Callback = HideLayerOnFlush;
}

void Button::SetFaces(std::initializer_list<Artwork> faces) {
    FaceCount = 0;
    for (const Artwork& face : faces) {
        Faces[FaceCount++] = PixelBuffer::CopyOf(CachedImage(face).Pixels).value_or(PixelBuffer{});
    }
    Invalidate();
    const ImageRecord& first = CachedImage(*faces.begin());
    if (first.IsEmpty()) {
        FaceCount = 0;
        return;
    }
    Picture.Blend = first.HasAlpha ? BLEND_PER_PIXEL : BLEND_OPAQUE;
    SetDimensions(first.Extent());
}

EFI_STATUS Button::AllocateFaces(Size size, int count) {
    for (FaceCount = 0; FaceCount < count; ++FaceCount) {
        Faces[FaceCount] = TRY(AllocatePixels(size));
    }
    Picture.Blend = BLEND_OPAQUE;
    SetDimensions(size);
    Invalidate();
    return EFI_SUCCESS;
}

Surface Button::Face(ButtonFace face) {
    Invalidate();
    return Faces[static_cast<UINTN>(face)];
}

void Button::SetIcon(ConstSurface pixels) {
    Icon = pixels;
    Invalidate();
}

void Button::SetIcon(const Artwork& picture) {
    ImageRecord image = LoadImageByGuid(picture).value_or(ImageRecord{});
    Picture.Blend.PerPixelAlpha = image.HasAlpha;
    OwnIcon = std::move(image.Pixels);
    SetIcon(std::as_const(OwnIcon).View());
}

void Button::SetIcon(ButtonGlyph glyph) {
    OwnIcon = BuildGlyph(glyph, Colors.Glyph).value_or(PixelBuffer{});
    SetIcon(std::as_const(OwnIcon).View());
}

void Button::SetText(StringView text) {
    if (text != Caption) {
        Caption = text;
        Invalidate();
    }
}

void Button::SetTextOffset(Point offset) {
    if (offset != TextOffset) {
        TextOffset = offset;
        Invalidate();
    }
}

void Button::SetFont(FontSize font) {
    Font = font;
    Invalidate();
}

void Button::SetTextFormat(const ButtonFormats& formats) {
    Formats = formats;
    Invalidate();
}

void Button::SetPalette(const ButtonPalette& palette) {
    Colors = palette;
    Invalidate();
}

EFI_STATUS Button::Draw() {
    if (Picture.Pixels.Extent() != Bounds().Extent()) {
        Picture.Pixels = TRY(AllocatePixels(Bounds().Extent()));
        Invalidate();
    }
    if (!Drawn) {
        TRY(Paint());
        Drawn = true;
    }
    Picture.Position = Bounds().Origin();
    Picture.Visible = true;
    RaiseLayer(Picture);
    return EFI_SUCCESS;
}

ButtonFace Button::CurrentLook() const {
    if (FaceCount > 0) {
        return FaceAmong(FaceCount);
    }
    if (Is(BUTTON_DISABLED)) {
        return ButtonFace::Normal;
    }
    if (IsLit()) {
        return ButtonFace::Focus;
    }
    return Is(BUTTON_PRESSED) ? ButtonFace::Pressed : ButtonFace::Normal;
}

EFI_STATUS Button::Paint() {
    const auto look = static_cast<UINTN>(CurrentLook());
    const UINT32 format = std::array{Formats.Normal, Formats.Focus, Formats.Pressed}[look];
    const Surface surface = Picture.Pixels;
    if (FaceCount > 0) {
        surface.Copy(Faces[look]);
    } else {
        PaintShape(format);
    }
    if (Is(BUTTON_BLURRED)) {
        TRY(BoxBlur(surface, {3, 3}));
    }
    TRY(PaintIconAndCaption(format));
    if (!Is(BUTTON_DISABLED)) {
        return EFI_SUCCESS;
    }
    const bool hasTransparentCorners = FaceCount == 0 && (format & SHAPE_ROUNDED) != 0;
    return hasTransparentCorners ? BlurOpaque3x3(surface) : BoxBlur(surface, {3, 3});
}

void Button::PaintShape(UINT32 format) {
    Shape shape{
        .Style = format,
        .Radius = Bounds().Width < NARROW_BUTTON_WIDTH ? 1 : 3,
        .Outline = Colors.Outline,
        .Inner = Colors.InnerOutline,
        .Fill = Is(BUTTON_DISABLED) ? Colors.FaceDisabled : Colors.FaceNormal,
        .Step = 0x040404,
    };
    if (CurrentLook() == ButtonFace::Focus) {
        shape.Fill = Colors.FaceFocus;
        shape.Step = Bounds().Height < TALL_BUTTON_HEIGHT ? 0x040404 : 0x020202;
    } else if (CurrentLook() == ButtonFace::Pressed) {
        shape.Fill = Colors.FacePressed;
        shape.Step = 0x030303;
    }
    Picture.Pixels.View().Fill(ERASED_PIXEL);
    ShapePainterInto(Picture.Pixels, shape);
}

EFI_STATUS Button::PaintIconAndCaption(UINT32 format) {
    TextBitmap caption;
    const auto segments = SplitColouredText(Caption, Font, IsLit() ? Colors.TextFocus : Colors.Text);
    if (!segments.empty()) {
        caption = TRY(RenderText(segments.front().Text, Font, segments.front().TextColor));
    }
    const Surface surface = Picture.Pixels;
    const Placement placement = Place(format, surface.Bounds(), Icon.Extent(), caption.Extent(), TextOffset);
    if (placement.Icon) {
        BlendLayerInto(surface, Icon, *placement.Icon, BLEND_KEYED);
    }
    BlendLayerInto(surface, caption.Pixels, placement.Caption, BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}
