// Names the board and its firmware, the processor and the memory.
#pragma once

#include "easymode/framed_tile.h"

class SystemInfoTile : public FramedTile {
public:
    explicit SystemInfoTile(Rect area);

private:
    void PaintContent(Surface surface) override;
};
