/*
 * Draws the outlines of rectangles with square, rounded or bevelled corners. The straight sides
 * are drawn first and stop short of the shaped corners, then an arc or a diagonal closes each gap.
 * Corners are bits of a mask, and two helpers turn a corner into its pixel and its inward
 * direction, so that one formula serves all four.
 */
#include "graphics/primitives.h"

namespace {

constexpr Corner CORNERS[] = {CORNER_TOP_LEFT, CORNER_TOP_RIGHT, CORNER_BOTTOM_LEFT, CORNER_BOTTOM_RIGHT};

constexpr bool IsLeft(Corner corner) {
    return corner == CORNER_TOP_LEFT || corner == CORNER_BOTTOM_LEFT;
}

constexpr bool IsTop(Corner corner) {
    return (corner & TOP_CORNERS) != 0;
}

constexpr Point CornerPixel(Rect area, Corner corner) {
    // Right() and Bottom() lie one past the last pixel.
    return {IsLeft(corner) ? area.X : area.Right() - 1, IsTop(corner) ? area.Y : area.Bottom() - 1};
}

// An offset of the given distances that leads from the corner into the shape.
constexpr Point Inward(Corner corner, int horizontal, int vertical) {
    return {IsLeft(corner) ? horizontal : -horizontal, IsTop(corner) ? vertical : -vertical};
}

// The four straight sides, which stop `gap` pixels short of the named corners.
void DrawSides(Surface surface, Rect area, int gap, UINT32 corners, Color color) {
    // Either corner of the pair shortens the side at both ends. With a gap of 4 at the top, a side
    // 20 wide starts 4 in and is 12 long.
    const int top = (corners & TOP_CORNERS) != 0 ? gap : 0;
    const int bottom = (corners & BOTTOM_CORNERS) != 0 ? gap : 0;
    DrawHLine(surface, {area.X + top, area.Y}, area.Width - 2 * top, color);
    DrawHLine(surface, {area.X + bottom, area.Bottom() - 1}, area.Width - 2 * bottom, color);
    DrawVLine(surface, {area.X, area.Y + top}, area.Height - top - bottom, color);
    DrawVLine(surface, {area.Right() - 1, area.Y + top}, area.Height - top - bottom, color);
}

void DrawOutlineRoundedAt(Surface surface, Rect area, int radius, UINT32 corners, Color color) {
    // A radius of 0 or less leaves no gap and gives a plain rectangle.
    DrawSides(surface, area, std::max(radius, 0), corners, color);
    if (radius <= 0) {
        return;
    }
    for (const Corner corner : CORNERS) {
        // The inset corner is the centre of the arc: with radius 4 it lies 4 pixels in from both
        // sides, and the arc ends where they begin. For a corner that is not to be rounded the
        // mask is 0, and nothing is plotted.
        DrawQuadrantArcs(surface, CornerPixel(area.Inset(radius), corner), radius, corners & corner, color);
    }
}

} // namespace

void DrawRectOutline(Surface surface, Rect area, Color color) {
    DrawSides(surface, area, 0, ALL_CORNERS, color);
}

void DrawRoundedRectOutline(Surface surface, Rect area, int radius, Color color) {
    DrawOutlineRoundedAt(surface, area, radius, ALL_CORNERS, color);
}

void DrawTopRoundedRectOutline(Surface surface, Rect area, int radius, Color color) {
    DrawOutlineRoundedAt(surface, area, radius, TOP_CORNERS, color);
}

void DrawBottomRoundedRectOutline(Surface surface, Rect area, int radius, Color color) {
    DrawOutlineRoundedAt(surface, area, radius, BOTTOM_CORNERS, color);
}

void DrawBevelledRectOutline(Surface surface, Rect area, int size, Color color) {
    DrawSides(surface, area, std::max(size, 0), ALL_CORNERS, color);
    for (const Corner corner : CORNERS) {
        DrawCornerBevel(surface, CornerPixel(area, corner), size, corner, color);
    }
}

// The midpoint circle algorithm.
void DrawQuadrantArcs(Surface surface, Point center, int radius, UINT32 corners, Color color) {
    int x = radius;
    int error = -radius;
    // Walks an eighth of the circle, from the axis to the diagonal; exchanging the distances gives
    // the other half of the quadrant. Radius 4 visits (4, 0), (4, 1), (3, 2) and (3, 3).
    for (int y = 0; y <= x; ++y) {
        for (const Corner corner : CORNERS) {
            if ((corners & corner) != 0) {
                // Subtracting the inward offset leads from the centre out towards the corner.
                surface.Plot(center - Inward(corner, x, y), color);
                surface.Plot(center - Inward(corner, y, x), color);
            }
        }
        error += 2 * y + 1;
        // The pixel has drifted outside the circle, so x moves in by one.
        if (error >= 0) {
            --x;
            error -= 2 * x;
        }
    }
}

void DrawCornerBevel(Surface surface, Point tip, int size, Corner corner, Color color) {
    // The two ends keep one pixel away from the sides, whose ends they join diagonally.
    for (int step = 0; step < size; ++step) {
        // Size 4 gives the distances (3, 1), (2, 1), (1, 2) and (1, 3), which touch sides that
        // begin 4 pixels from the tip. A size of 0 or less plots nothing.
        surface.Plot(tip + Inward(corner, std::max(size - 1 - step, 1), std::max(step, 1)), color);
    }
}
