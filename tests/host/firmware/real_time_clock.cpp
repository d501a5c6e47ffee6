/*
 * Derives the calendar time from the time that was set last plus the virtual time since then, so
 * nothing has to tick. The services check their arguments, then consult Reads or Writes, which
 * tests can use to make them fail, and only then touch the state.
 */
#include "tests/host/firmware/real_time_clock.h"

#include "uefi/result.h"

namespace host {
namespace {

using namespace std::chrono;

year_month_day DateOf(const EFI_TIME& time) {
    return {year{time.Year}, month{time.Month}, day{time.Day}};
}

bool IsValid(const EFI_TIME* time) {
    return time != nullptr && time->Year >= 1900 && time->Year <= 9999 && DateOf(*time).ok() && time->Hour < 24 &&
           time->Minute < 60 && time->Second < 60;
}

} // namespace

RealTimeClock::RealTimeClock(const EventScheduler& events) : Events{events} {
    // Midnight of the starting date, so the alarm holds a valid time before it is first set. This
    // is done in the body because Base is declared after Alarm and is not initialized any earlier.
    Alarm = {.Year = Base.Year, .Month = Base.Month, .Day = Base.Day};
}

EFI_TIME RealTimeClock::Now() const {
    // Part seconds are dropped: 3600.9 s after 09:26:53 it is 10:26:53. Going through sys_days
    // carries overflow into days, months and years.
    const auto now = sys_days{DateOf(Base)} + hours{Base.Hour} + minutes{Base.Minute} + seconds{Base.Second} +
                     floor<seconds>(Events.Now() - BaseSetAt);
    const year_month_day date{floor<days>(now)};
    const hh_mm_ss clock{now - floor<days>(now)};
    // Fields that are not calculated below, such as the time zone, stay as they were set.
    EFI_TIME time = Base;
    time.Year = static_cast<int>(date.year());
    time.Month = static_cast<unsigned>(date.month());
    time.Day = static_cast<unsigned>(date.day());
    time.Hour = clock.hours().count();
    time.Minute = clock.minutes().count();
    time.Second = clock.seconds().count();
    return time;
}

EFI_STATUS RealTimeClock::GetTime(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities) {
    TRY(Reads.Next());
    *time = Now();
    if (capabilities != nullptr) {
        *capabilities = {.Resolution = 1};
    }
    return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::SetTime(const EFI_TIME* time) {
    if (!IsValid(time)) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Writes.Next());
    Base = *time;
    // Has to change together with Base, or the time that passed before would be added again.
    BaseSetAt = Events.Now();
    return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::GetWakeupTime(BOOLEAN* enabled, BOOLEAN* pending, EFI_TIME* time) {
    TRY(Reads.Next());
    *enabled = AlarmEnabled;
    *pending = false;
    *time = Alarm;
    return EFI_SUCCESS;
}

EFI_STATUS RealTimeClock::SetWakeupTime(BOOLEAN enable, const EFI_TIME* time) {
    // Switching the alarm off needs no time, so null is accepted then, and the previous alarm time
    // is kept.
    if (enable && !IsValid(time)) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Writes.Next());
    AlarmEnabled = enable;
    if (enable) {
        Alarm = *time;
    }
    return EFI_SUCCESS;
}

} // namespace host
