// The date and the time on a button, renewed about once a second. Choosing it lets the user set the real-time clock.
#pragma once

#include "ui/header_items.h"
#include "ui/screen_mode.h"
#include "widgets/date_time_picker.h"

class ClockControl : public HeaderItem {
public:
    ClockControl();

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return StoreFocus(focus); }
    void OpenPopup() override;
    Rect DrawnArea() const override { return Bounds().Union(TextButton.Bounds()); }
    Rect SolidColumns() const override { return SolidFaceColumns.Translated(TextButton.Bounds().Origin()); }

    // It runs, but takes neither pointer nor keys.
    bool DisplayOnly = false;

private:
    static constexpr int TICKS_PER_REFRESH = 10;

    Button TextButton;
    // Of both faces, from the corner of the button.
    Rect SolidFaceColumns;
    DateTimePicker Picker{CurrentDialogLook()};
    int TickCountdown = TICKS_PER_REFRESH;
};
