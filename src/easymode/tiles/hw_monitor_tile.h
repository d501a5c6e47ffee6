// Shows the temperatures of the processor and the board, and the core voltage.
#pragma once

#include "easymode/framed_tile.h"

class HwMonitorTile : public FramedTile {
public:
    using FramedTile::FramedTile;

    bool SlowTick() override;

private:
    void PaintContent(Surface surface) override;
};
