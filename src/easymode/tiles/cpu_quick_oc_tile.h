// The switch for the board's one-step overclocking. The page has it only on a board that supports that.
#pragma once

#include "easymode/framed_tile.h"

class CpuQuickOcTile : public FramedTile {
public:
    explicit CpuQuickOcTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    void PaintContent(Surface surface) override;

    bool ShownOn = false;
};
