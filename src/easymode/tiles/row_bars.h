// The list of the memory tile and of the storage tile: rows of text on translucent bars, spread evenly under the
// caption.
#pragma once

#include "easymode/tile_painting.h"

class RowBars {
public:
    // `space` is the width of the tile, and the row of the tile at which the list ends.
    RowBars(Size space, int margin, int columns, int rows, FontSize font);

    // From the corner of the tile. The first column is filled first.
    Rect Bar(int index) const;
    // The part of that bar in which all the texts start alike, with the widest in the middle.
    Rect TextBox(int index, int widestText) const;

private:
    int TileWidth;
    int Margin;
    int Columns;
    int Rows;
    int Pitch;
    int Gap;
};

// Lays a colour over an area, of which so many percent still show.
void TintArea(Surface surface, Rect area, Color color, int transparency);

// A line of dashes along the bottom of the bar.
void PaintDottedEdge(Surface surface, Rect bar, Color color);
