/*
 * Draws lines into a surface: horizontal and vertical ones as filled rectangles one pixel thick,
 * sloping ones pixel by pixel. The anti-aliased routine leaves lines without fractional steps to
 * DrawLine and blends pairs of pixels for the others. Crosses and triangles are put together from
 * plain lines, and the dotted line writes straight into a row of pixels.
 */
#include "graphics/primitives.h"

#include <utility>

namespace {

constexpr int Distance(int first, int second) {
    return first < second ? second - first : first - second;
}

constexpr Point Transposed(Point point) {
    return {point.Y, point.X};
}

// A weight of 0 stands for a pixel right on the line, 255 for one a whole pixel away.
void BlendLinePixel(Surface surface, Point point, Color line, int weight) {
    const std::optional<Pixel> existing = surface.At(point);
    if (!existing) {
        return;
    }
    // The share counts from the lower channel value to the higher, so it is turned round for a
    // line that is not the darker one. With weight 51, a line of 0 over 200 gives 40, and a line
    // of 200 over 0 gives 160.
    const int share = Luminance(line) < Luminance(*existing) ? weight : 255 - weight;
    surface.Plot(point, CombineChannels(line, *existing, [share](int first, int second) {
                     return std::min(first, second) + Distance(first, second) * share / 255;
                 }));
}

} // namespace

void DrawHLine(Surface surface, Point start, int length, Color color) {
    FillRect(surface, Rect::At(start, {length, 1}), color);
}

void DrawVLine(Surface surface, Point start, int length, Color color) {
    FillRect(surface, Rect::At(start, {1, length}), color);
}

// Bresenham's algorithm.
void DrawLine(Surface surface, Point from, Point to, Color color) {
    // A steep line is worked out with its axes exchanged, so that the loop always steps along the
    // longer one and leaves no gaps.
    const bool steep = Distance(from.Y, to.Y) > Distance(from.X, to.X);
    if (steep) {
        from = Transposed(from);
        to = Transposed(to);
    }
    if (from.X > to.X) {
        // The loop only counts upwards. Ordering the ends also gives the same pixels whichever end
        // is named first.
        std::swap(from, to);
    }
    const int run = to.X - from.X;
    const int rise = Distance(from.Y, to.Y);
    const int stepY = from.Y < to.Y ? 1 : -1;
    // Starting at half the run centres the steps: (0, 0) to (4, 2) gives (0, 0), (1, 0), (2, 1),
    // (3, 1), (4, 2).
    int error = run / 2;
    for (Point point = from; point.X <= to.X; ++point.X) {
        surface.Plot(steep ? Transposed(point) : point, color);
        error -= rise;
        if (error < 0) {
            point.Y += stepY;
            error += run;
        }
    }
}

// Wu's algorithm. The error is a 16-bit fraction of a pixel, and its wrapping is the step along the minor axis.
void DrawAntiAliasedLine(Surface surface, Point from, Point to, Color color) {
    // From here on the line runs downwards, so the height is not negative and only the sideways
    // step needs a sign.
    if (from.Y > to.Y) {
        std::swap(from, to);
    }
    const int width = Distance(from.X, to.X);
    const int height = to.Y - from.Y;
    // These lines hit pixels exactly. They would also break the slope below: equal sides give
    // 65536, which does not fit 16 bits, and a slope of 0 would look like a wrap at every step.
    if (width == 0 || height == 0 || width == height) {
        DrawLine(surface, from, to, color);
        return;
    }

    const Point sideways{to.X > from.X ? 1 : -1, 0};
    const Point down{0, 1};
    const Point majorStep = height > width ? down : sideways;
    const Point minorStep = height > width ? sideways : down;
    const int length = std::max(width, height);
    const auto slope = static_cast<UINT16>((INT64{std::min(width, height)} << 16) / length);

    surface.Plot(from, color);
    UINT16 error = 0;
    Point point = from;
    for (int step = 1; step < length; ++step) {
        const UINT16 before = std::exchange(error, static_cast<UINT16>(error + slope));
        // A sum that has not grown has wrapped, which means a whole pixel along the minor axis.
        if (error <= before) {
            point = point + minorStep;
        }
        point = point + majorStep;
        const int weight = error >> 8;
        BlendLinePixel(surface, point, color, weight);
        // The two weights add up to 255. At an error of 16384 the nearer pixel gets 64 and its
        // neighbour 191.
        BlendLinePixel(surface, point + minorStep, color, 255 - weight);
    }
    surface.Plot(to, color);
}

void DrawDottedLine(std::span<Pixel> row, int dash, Color color, UINT8 firstAlpha, UINT8 secondAlpha) {
    // At least 1, since it is a divisor below.
    const auto dashLength = static_cast<UINTN>(std::max(dash, 1));
    for (UINTN x = 0; x < row.size(); ++x) {
        row[x] = color.WithAlpha(x / dashLength % 2 == 0 ? firstAlpha : secondAlpha);
    }
}

void DrawCrossGlyph(Surface surface, Rect area, Color color) {
    const auto stroke = [&](Point from, Point to) {
        DrawLine(surface, area.Origin() + from, area.Origin() + to, color);
    };
    const int right = area.Width - 1;
    const int bottom = area.Height - 1;
    // Each diagonal is three strokes side by side, one through the middle and one shifted to
    // either side, which makes it thicker.
    stroke({1, 1}, {right - 1, bottom - 1});
    stroke({1, 0}, {right, bottom - 1});
    stroke({0, 1}, {right - 1, bottom});
    stroke({right - 1, 1}, {1, bottom - 1});
    stroke({right - 1, 0}, {0, bottom - 1});
    stroke({right, 1}, {1, bottom});
}

void DrawTriangleOutline(Surface surface, Point first, Point second, Point third, Color color) {
    DrawLine(surface, first, second, color);
    DrawLine(surface, second, third, color);
    DrawLine(surface, third, first, color);
}
