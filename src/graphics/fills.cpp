#include "graphics/primitives.h"

#include <vector>

namespace {

// How many pixels from `start` on, at most `limit`, come before the first one of the border colour.
int RunBeforeBorder(ConstSurface surface, Point start, Point step, int limit, BorderColor border) {
    if (!border) {
        return std::max(limit, 0);
    }
    int length = 0;
    for (Point point = start; length < limit; point = point + step, ++length) {
        const std::optional<Pixel> pixel = surface.At(point);
        if (pixel && !ColorsDiffer(*pixel, *border)) {
            break;
        }
    }
    return length;
}

// The stretch of one row of the area that reaches from its centre column to the border on each side.
Rect FindRowInterior(ConstSurface surface, Rect area, int y, BorderColor border) {
    const int middle = area.Center().X + 1;
    const int left = RunBeforeBorder(surface, {middle - 1, y}, {-1, 0}, middle - area.X, border);
    const int right = RunBeforeBorder(surface, {middle, y}, {1, 0}, area.Right() - middle, border);
    return {middle - left, y, left + right, 1};
}

} // namespace

void FillRect(Surface surface, Rect area, Color color) {
    surface.Crop(area).FillRgb(color);
}

Rect FindInterior(ConstSurface surface, Rect area, BorderColor border) {
    const Point center = area.Center();
    const int middle = center.Y + 1;
    const int above = RunBeforeBorder(surface, center, {0, -1}, middle - area.Y, border);
    const int below = RunBeforeBorder(surface, {center.X, middle}, {0, 1}, area.Bottom() - middle, border);
    const Rect row = FindRowInterior(surface, area, center.Y, border);
    return {row.X, middle - above, row.Width, above + below};
}

void FillRowFromCenter(Surface surface, Rect area, int y, Color fill, BorderColor border) {
    FillRect(surface, FindRowInterior(surface, area, y, border).Intersection(area), fill);
}

void ScanlineFill(Surface surface, Rect area, Color fill, BorderColor border) {
    const Rect interior = FindInterior(surface, area, border);
    if (interior.Height < 2) {
        return;
    }
    for (int y = interior.Y; y < interior.Bottom(); ++y) {
        FillRowFromCenter(surface, area, y, fill, border);
    }
}

// Fills a whole run at a time and remembers one seed for each run that touches it: the firmware's stack is too small
// for recursion.
void FloodFill(Surface surface, Point start, Color fill, Color border) {
    const auto isOpen = [&](int x, int y) {
        const std::optional<Pixel> pixel = surface.At({x, y});
        return pixel && ColorsDiffer(*pixel, fill) && ColorsDiffer(*pixel, border);
    };

    std::vector<Point> seeds{start};
    while (!seeds.empty()) {
        auto [left, y] = seeds.back();
        seeds.pop_back();
        if (!isOpen(left, y)) {
            continue;
        }
        while (isOpen(left - 1, y)) {
            --left;
        }
        for (int x = left; isOpen(x, y); ++x) {
            surface.Plot({x, y}, fill);
            for (const int neighbour : {y - 1, y + 1}) {
                if (isOpen(x, neighbour) && (x == left || !isOpen(x - 1, neighbour))) {
                    seeds.push_back({x, neighbour});
                }
            }
        }
    }
}

void FloodFillFromCentre(Surface surface, Rect area, Color fill, Color border) {
    FloodFill(surface, area.Center(), fill, border);
}
