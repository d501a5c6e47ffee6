// Shows the real-time clock, and opens the picker that sets it.
#pragma once

#include "easymode/framed_tile.h"
#include "ui/screen_mode.h"
#include "widgets/date_time_picker.h"

class DateTimeTile : public FramedTile {
public:
    explicit DateTimeTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SlowTick() override;

private:
    EFI_STATUS PaintClockBox(Size size);
    void PaintContent(Surface surface) override;

    DateTimePicker Picker{CurrentDialogLook()};
};
