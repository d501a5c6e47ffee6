// The date and the time on a button, renewed about once a second. Choosing it lets the user set the real-time clock.
#pragma once

#include "uefi/tables.h"
#include "ui/header_items.h"
#include "widgets/button.h"

// 0 is Sunday.
UINTN DayOfWeek(const EFI_TIME& date);

class ClockControl : public HeaderItem {
public:
    ClockControl();

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return StoreFocus(focus); }
    void OpenPopup() override;

private:
    static constexpr int TICKS_PER_REFRESH = 10;

    Button TextButton;
    int TickCountdown = TICKS_PER_REFRESH;
};
