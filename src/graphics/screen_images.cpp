#include "graphics/screen_images.h"

#include "graphics/codecs/bmp.h"
#include "graphics/graphics_output.h"

namespace {

// Margins come from other drivers. Beyond this one every picture is off the screen, and sums stay in range.
constexpr int FARTHEST_MARGIN = 1 << 24;

int LogoTop(Size picture, Size screen) {
    const bool isSmall = picture.Width <= screen.Width * 40 / 100 && picture.Height <= screen.Height * 40 / 100;
    return isSmall ? screen.Height * 382 / 1000 - picture.Height / 2 : (screen.Height - picture.Height) / 2;
}

Point PlaceImage(Size picture, Size screen, ImagePosition position) {
    const Point near{std::clamp(position.Margin.X, -FARTHEST_MARGIN, FARTHEST_MARGIN),
                     std::clamp(position.Margin.Y, -FARTHEST_MARGIN, FARTHEST_MARGIN)};
    const Point far = Point{screen.Width - picture.Width, screen.Height - picture.Height} - near;
    const Point middle = Rect::Of(screen).Centered(picture).Origin();
    switch (position.Placement) {
    case PLACE_TOP:
        return {middle.X, near.Y};
    case PLACE_TOP_RIGHT:
        return {far.X, near.Y};
    case PLACE_RIGHT:
        return {far.X, middle.Y};
    case PLACE_BOTTOM_RIGHT:
        return far;
    case PLACE_BOTTOM:
        return {middle.X, far.Y};
    case PLACE_BOTTOM_LEFT:
        return {near.X, far.Y};
    case PLACE_LEFT:
        return {near.X, middle.Y};
    case PLACE_CENTER:
        return {middle.X, LogoTop(picture, screen)};
    default:
        return near;
    }
}

// The protocol has one pointer for both directions, and does not write through it when it draws.
EFI_GRAPHICS_OUTPUT_BLT_PIXEL* BltBuffer(ConstSurface surface) {
    return reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<Pixel*>(surface.Data()));
}

EFI_STATUS CheckScreenArea(Rect area) {
    return area.IsEmpty() || !Rect::Of(TRY(GetGraphicsResolution())).Contains(area) ? EFI_INVALID_PARAMETER
                                                                                    : EFI_SUCCESS;
}

// Into packed rows of the area's width.
EFI_STATUS BltScreenArea(Rect area, void* pixels) {
    return gGraphicsOutput->Blt(gGraphicsOutput, static_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels),
                                EfiBltVideoToBltBuffer, area.X, area.Y, 0, 0, area.Width, area.Height, 0);
}

} // namespace

Rect BltImageToScreen(ConstSurface picture, ImagePosition position, Rect part) {
    const Size screen = GetGraphicsResolution().value_or(Size{});
    const Point origin = PlaceImage(picture.Extent(), screen, position);
    const Rect area = part.Intersection(picture.Bounds()).Translated(origin).Intersection(Rect::Of(screen));
    if (!area.IsEmpty()) {
        const ConstSurface visible = picture.Crop(area.Translated(-origin));
        Ignore(gGraphicsOutput->Blt(gGraphicsOutput, BltBuffer(visible), EfiBltBufferToVideo, 0, 0, area.X, area.Y,
                                    area.Width, area.Height, visible.Stride() * sizeof(Pixel)));
    }
    return area;
}

Result<PixelBuffer> ReadScreenArea(Rect area) {
    TRY(CheckScreenArea(area));
    PixelBuffer pixels = TRY(PixelBuffer::AllocateUninitialized(area.Extent()));
    TRY(BltScreenArea(area, pixels.View().Data()));
    return pixels;
}

Result<Buffer<>> CaptureToBmp(Rect area) {
    TRY(CheckScreenArea(area));
    // The screen is read into the memory that then holds the file.
    auto file = TRY(Buffer<>::AllocateUninitialized(BmpEncodingRoom(area.Extent())));
    TRY(BltScreenArea(area, file.data()));
    file.Truncate(EncodeBmpInPlace(file.Span(), area.Extent()));
    return file;
}
