// Lines, outlines and fills. They write red, green and blue and keep the top byte of a pixel; whatever lies outside the
// surface is dropped, and a length of 0 or less draws nothing.
#pragma once

#include "graphics/surface.h"

enum Corner : UINT32 {
    CORNER_TOP_LEFT = 1,
    CORNER_TOP_RIGHT = 2,
    CORNER_BOTTOM_LEFT = 4,
    CORNER_BOTTOM_RIGHT = 8,
};
constexpr UINT32 TOP_CORNERS = CORNER_TOP_LEFT | CORNER_TOP_RIGHT;
constexpr UINT32 BOTTOM_CORNERS = CORNER_BOTTOM_LEFT | CORNER_BOTTOM_RIGHT;
constexpr UINT32 ALL_CORNERS = TOP_CORNERS | BOTTOM_CORNERS;

// The colour at which a fill stops. Without one, it runs to the edge of its area.
using BorderColor = std::optional<Color>;

void DrawHLine(Surface surface, Point start, int length, Color color);
void DrawVLine(Surface surface, Point start, int length, Color color);

// Both end points are drawn.
void DrawLine(Surface surface, Point from, Point to, Color color);
void DrawAntiAliasedLine(Surface surface, Point from, Point to, Color color);

// The one primitive that writes the top byte: dashes of one colour whose alpha alternates.
void DrawDottedLine(std::span<Pixel> row, int dash, Color color, UINT8 firstAlpha, UINT8 secondAlpha);

// An X, three pixels thick, across the area.
void DrawCrossGlyph(Surface surface, Rect area, Color color);
void DrawTriangleOutline(Surface surface, Point first, Point second, Point third, Color color);

void DrawRectOutline(Surface surface, Rect area, Color color);
void DrawRoundedRectOutline(Surface surface, Rect area, int radius, Color color);
void DrawTopRoundedRectOutline(Surface surface, Rect area, int radius, Color color);
void DrawBottomRoundedRectOutline(Surface surface, Rect area, int radius, Color color);
void DrawBevelledRectOutline(Surface surface, Rect area, int size, Color color);

// The quarters of a circle that `corners`, a set of Corner values, names.
void DrawQuadrantArcs(Surface surface, Point center, int radius, UINT32 corners, Color color);
// A diagonal of `size` pixels inside the corner whose tip is given.
void DrawCornerBevel(Surface surface, Point tip, int size, Corner corner, Color color);

void FillRect(Surface surface, Rect area, Color color);

// The part of the area between the nearest border pixels above, below, left and right of its centre.
Rect FindInterior(ConstSurface surface, Rect area, BorderColor border);
// Fills one row of the area outward from its centre column, up to the border on each side.
void FillRowFromCenter(Surface surface, Rect area, int y, Color fill, BorderColor border);
// Does so for every row of the interior, provided that it has at least two.
void ScanlineFill(Surface surface, Rect area, Color fill, BorderColor border);

// Fills all that is 4-connected to the start through pixels of neither colour.
void FloodFill(Surface surface, Point start, Color fill, Color border);
void FloodFillFromCentre(Surface surface, Rect area, Color fill, Color border);
