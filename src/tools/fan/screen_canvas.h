// A picture that is painted in the coordinates of the screen on which it lies.
#pragma once

#include "graphics/surface.h"

struct ScreenCanvas {
    Rect Local(Rect area) const { return area.Translated(-Origin); }
    Surface Crop(Rect area) const { return Pixels.Crop(Local(area)); }

    Surface Pixels;
    Point Origin;
};

inline void Tint(Surface surface, Color color, UINT8 alpha) {
    surface.ForEachPixel([color, alpha](Pixel& pixel) { pixel.SetRgb(BlendPixel(color, pixel, alpha)); });
}
