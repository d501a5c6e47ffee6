// The calendar clock and its alarm. It runs on virtual time and starts at 2025-03-14 09:26:53.
#pragma once

#include "tests/host/firmware/event_scheduler.h"

namespace host {

class RealTimeClock {
public:
    explicit RealTimeClock(const EventScheduler& events);

    EFI_STATUS GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities);
    EFI_STATUS SetTime(const EFI_TIME* time);
    EFI_STATUS GetWakeupTime(BOOLEAN* enabled, BOOLEAN* pending, EFI_TIME* time);
    EFI_STATUS SetWakeupTime(BOOLEAN enable, const EFI_TIME* time);

    EFI_TIME Now() const;

    bool AlarmEnabled = false;
    EFI_TIME Alarm;
    Fault Reads{EFI_DEVICE_ERROR};
    Fault Writes{EFI_DEVICE_ERROR};

private:
    const EventScheduler& Events;
    // The time that was set last, and when.
    EFI_TIME Base{.Year = 2025, .Month = 3, .Day = 14, .Hour = 9, .Minute = 26, .Second = 53};
    Duration BaseSetAt{};
};

} // namespace host
