// The picture of the selected slot's timings: a column for each value set under its name, and a row for each timing
// beside its name. It is told what has the focus, and says what lies under the pointer.
#pragma once

#include "graphics/layer.h"
#include "tools/dram/dram_layout.h"
#include "tools/dram/timing_data.h"

// A cell is a Point whose X is its value set and whose Y is its timing.
class DramTimingGrid {
public:
    DramTimingGrid(const DramTimingData& data, const DramTimingLayout& layout);

    // Before the first Draw. Paints the names of the timings on the picture of the panel, and keeps a view of it.
    EFI_STATUS Build(Surface panel);
    EFI_STATUS Draw(std::optional<int> focusedSet, std::optional<Point> focusedCell);

    std::optional<int> SetNameAt(Point pointer) const;
    std::optional<Point> CellAt(Point pointer) const;

private:
    // On the screen.
    Rect NameStrip() const;
    Rect CellArea(Point cell) const;

    void PaintName(Surface surface, Rect box, StringView name, FontSize font, UINT32 alignment) const;
    void PaintSetNames(std::optional<int> focusedSet);
    EFI_STATUS PaintCells();
    EFI_STATUS DrawCellHighlight(Point cell) const;
    EFI_STATUS DrawChecks() const;

    const DramTimingData& Data;
    const DramTimingLayout& Layout;
    int TimingNameWidth = 0;
    // With the outline, on the screen.
    Rect Frame;
    ConstSurface Panel;
    LayerPtr SetNames;
    LayerPtr Cells;
    // What those two layers show.
    std::optional<int> PaintedFocus;
    std::optional<int> PaintedSlot;
};
