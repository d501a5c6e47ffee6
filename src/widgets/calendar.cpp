#include "widgets/calendar.h"

#include "core/hii_strings.h"
#include "strings/picker.h"

namespace {

constexpr INT16 EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

} // namespace

int DaysInMonth(int year, int month) {
    if (month == 2) {
        return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0) ? 29 : 28;
    }
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// Zeller's congruence, whose year starts in March.
int DayOfWeek(const EFI_TIME& date) {
    const bool early = date.Month < 3;
    const int month = date.Month + (early ? 10 : -2);
    const int year = date.Year - (early ? 1 : 0);
    const int century = year / 100;
    const int rest = year % 100;
    return (rest + 5 * century + (13 * month - 1) / 5 + century / 4 + rest / 4 + date.Day) % DAYS_IN_WEEK;
}

String WeekdayName(int weekday) {
    static_assert(STR_SATURDAY == STR_SUNDAY + 6);
    return OwnText(static_cast<EFI_STRING_ID>(STR_SUNDAY + weekday));
}

EFI_TIME ReadClock() {
    EFI_TIME now{};
    if (IsError(gRT->GetTime(&now, nullptr)) || now.Year == 0 || now.Month < 1 || now.Month > 12 || now.Day < 1) {
        return {.Year = 2000, .Month = 1, .Day = 1, .TimeZone = EFI_UNSPECIFIED_TIMEZONE};
    }
    return now;
}

EFI_STATUS ApplyPickedTime(const EFI_TIME& time) {
    return gRT->SetTime(&time);
}
