// Control faces, title bars and tiles: an outline, an optional second one inside it, and an interior.
#pragma once

#include "graphics/gradients.h"
#include "graphics/image.h"

// A gradient covers the whole area, and not only the interior that is found around its centre.
constexpr UINT32 SHAPE_WHOLE_AREA = 0x20;
// The kinds of outline. The first one that is set is drawn.
constexpr UINT32 SHAPE_RECT = 0x100;
constexpr UINT32 SHAPE_ROUNDED = 0x200;
constexpr UINT32 SHAPE_TOP_ROUNDED = 0x400;
constexpr UINT32 SHAPE_BOTTOM_ROUNDED = 0x800;
// The whole area in the outline colour. No other flag applies.
constexpr UINT32 SHAPE_SOLID = 0x1000;
// A second outline one pixel inside, at whose colour the interior then ends.
constexpr UINT32 SHAPE_INNER_OUTLINE = 0x2000;
// An interior of one colour. It wins over the four flags below.
constexpr UINT32 SHAPE_FLOOD = 0x4000;
// For ShapePainterInto: an interior that brightens from row to row. Down wins over up.
constexpr UINT32 SHAPE_STEP_DOWN = 0x8000;
constexpr UINT32 SHAPE_STEP_UP = 0x10000;
// For ShapePainter: a gradient from left to right (A) or from top to bottom (B). B wins over A.
constexpr UINT32 SHAPE_GRADIENT_A = 0x20000;
constexpr UINT32 SHAPE_GRADIENT_B = 0x40000;

struct Shape {
    UINT32 Style = 0;
    int Radius = 0;
    // An outline without a colour is not drawn and does not end the interior.
    BorderColor Outline;
    BorderColor Inner;
    // The colour of a flood and the start of any gradient.
    Color Fill = 0;
    // Where a gradient A or B ends, and what a stepped one gains with each row.
    Color End = 0;
    Color Step = 0;
    // Where a gradient A, and a gradient B, changes its colour.
    GradientRange Columns;
    GradientRange Rows;
};

// Erases the whole surface to transparent, then paints the shape in the area.
void ShapePainter(Surface surface, Rect area, const Shape& shape);
// The same in a new buffer.
Result<PixelBuffer> ShapePainter(Size bufferSize, Rect area, const Shape& shape);

// Paints a shape as large as the surface over what it holds.
void ShapePainterInto(Surface surface, const Shape& shape);

struct TwoBandFace {
    // Only the flags of the outlines and SHAPE_SOLID apply.
    UINT32 Style = 0;
    BorderColor Outline;
    BorderColor Inner;
    Color TopStart = 0;
    Color TopEnd = 0;
    Color BottomStart = 0;
    Color BottomEnd = 0;
};

// Two vertical gradients, one above the other and together of the given size, and an outline around the surface.
// Nothing is painted when the size does not fit.
void PaintTwoBandFace(Surface surface, Size size, const TwoBandFace& face);
