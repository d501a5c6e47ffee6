// Pictures that go straight to the display, as those of the power-on screen do. An alpha channel is not used.
#pragma once

#include "graphics/image.h"
#include "protocols/image_placement.h"

struct ImagePosition {
    ImagePlacement Placement = PLACE_TOP_LEFT;
    Point Margin;
};

// Draws the `part` of the picture that lies on the screen, and gives the area of the screen that it took.
Rect BltImageToScreen(ConstSurface picture, ImagePosition position, Rect part);
inline Rect BltImageToScreen(ConstSurface picture, ImagePosition position) {
    return BltImageToScreen(picture, position, picture.Bounds());
}

// What the display shows there, with the mouse cursor if that is not hidden.
Result<PixelBuffer> ReadScreenArea(Rect area);

// The same as a 24-bit BMP file.
Result<Buffer<>> CaptureToBmp(Rect area);
