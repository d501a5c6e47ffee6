// Fills whose colour changes from column to column or from row to row.
#pragma once

#include "graphics/primitives.h"

// The columns or rows of the surface, both included, across which the colour changes. 0 stands for the edge of the
// region that is filled.
struct GradientRange {
    int From = 0;
    int To = 0;
};

struct Gradient {
    Color Start = 0;
    Color End = 0;
    GradientRange Range;
    BorderColor Border;
    // Whether the region is the whole area, and not the interior that the border leaves around its centre.
    bool WholeArea = false;
};

// Paints the whole region, over any border pixels in it.
void PaintHorizontalGradient(Surface surface, Rect area, const Gradient& gradient);
// Paints each row of the region only up to its border pixels.
void PaintVerticalGradient(Surface surface, Rect area, const Gradient& gradient);

enum class FillDirection { TopDown, BottomUp };

// Fills the interior row by row and adds `step` to each channel after every row, for as long as the sum fits.
void GradientFill(Surface surface, Rect area, Color start, Color step, BorderColor border, FillDirection direction);
