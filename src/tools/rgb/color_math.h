// Hue, saturation and value in integers, and the geometry of the colour wheel: red at the right, counter-clockwise.
#pragma once

#include "graphics/geometry.h"
#include "graphics/pixel.h"

#include <optional>

constexpr int MAX_HUE = 359;
// Of saturation and value.
constexpr int MAX_PERCENT = 100;

struct Hsv {
    int Hue = 0;
    int Saturation = 0;
    int Value = 0;

    constexpr bool operator==(const Hsv&) const = default;
};

// Nothing for a saturation or a value above 100.
std::optional<Color> HsvToRgb(Hsv color);
// A hue that rounds to 360 is given as 359.
Hsv RgbToHsv(Color color);

Point WheelPoint(Point center, int hue, int radius);
// Nothing on the two axes through the centre, nor within the degree before each.
std::optional<int> HueFromPointer(Point center, Point pointer);
