// Shows how fast the fans turn, and steps through the modes of the processor's fan.
#pragma once

#include "easymode/framed_tile.h"

class FanStatusTile : public FramedTile {
public:
    explicit FanStatusTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override;
    bool SlowTick() override;
    void Refresh() override;

private:
    // From the top of the tile. The row after the last is where the separator ends.
    int RowTop(int row) const;
    void PaintContent(Surface surface) override;
    EFI_STATUS ShowMode(UINT8 mode);

    Button ModeButton;
    std::optional<UINT8> ShownMode;
};
