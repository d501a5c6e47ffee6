// The Gregorian calendar and the real-time clock, for whatever shows or sets a date.
#pragma once

#include "uefi/tables.h"

constexpr int DAYS_IN_WEEK = 7;

int DaysInMonth(int year, int month);
// 0 is Sunday.
int DayOfWeek(const EFI_TIME& date);
// "Sun" for 0, in the current language.
String WeekdayName(int weekday);

// The first moment of the year 2000 when the clock cannot be read or holds no date.
EFI_TIME ReadClock();
EFI_STATUS ApplyPickedTime(const EFI_TIME& time);
