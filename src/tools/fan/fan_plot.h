// Where temperatures and duties lie on the screen.
#pragma once

#include "graphics/geometry.h"

// The end of both scales: 100 °C and 100 %.
constexpr int FAN_SCALE_END = 100;

struct FanPlot {
    constexpr int PixelsPerDegree() const { return Area.Width / FAN_SCALE_END; }
    constexpr int PixelsPerPercent() const { return Area.Height / FAN_SCALE_END; }

    // Zero lies on the area's first column and last row, so the ends of the scales lie on the border around it.
    constexpr int XOf(int temperature) const { return Area.X + std::min(temperature * PixelsPerDegree(), Area.Width); }
    constexpr int YOf(int duty) const { return Area.Bottom() - 1 - std::min(duty * PixelsPerPercent(), Area.Height); }

    constexpr int TemperatureAt(int x) const { return (x - XOf(0)) / PixelsPerDegree(); }
    constexpr int DutyAt(int y) const { return (YOf(0) - y) / PixelsPerPercent(); }

    Rect Area;
};
