// Shows the icons of the board tools, which move on by one every ten seconds, and opens the grid that starts them.
#pragma once

#include "easymode/framed_tile.h"
#include "widgets/icon_grid_popup.h"

class ToolsTile : public FramedTile {
public:
    explicit ToolsTile(Rect area);

    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool Tick() override;

private:
    static constexpr int RESTING_TICKS = 200;
    static constexpr int SLIDE_STEPS = 9;

    void PaintContent(Surface surface) override;

    std::vector<ToolItem> Items;
    UINTN FirstVisible = 0;
    int Countdown = RESTING_TICKS;
    // While the icons slide.
    std::optional<int> Step;
};
