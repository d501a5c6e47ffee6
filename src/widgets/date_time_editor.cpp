#include "widgets/date_time_editor.h"

#include "widgets/calendar.h"

#include <algorithm>
#include <utility>

namespace {

struct FieldRange {
    int First;
    int Last;

    constexpr bool Holds(int value) const { return value >= First && value <= Last; }
    // For a value that is at most one lap outside.
    constexpr int Wrap(int value) const {
        const int count = Last - First + 1;
        return First + (value - First + count) % count;
    }
};

constexpr FieldRange RangeOf(TimeField field) {
    constexpr FieldRange RANGES[] = {{EVERY_DAY, 31}, {1, 12}, {1900, 9999}, {0, 23}, {0, 59}, {0, 59}};
    return RANGES[std::to_underlying(field)];
}

constexpr FieldRange CLOCK_FIELDS{std::to_underlying(TimeField::Hour), std::to_underlying(TimeField::Second)};

// All but the year, which is wider.
constexpr UINT8 EFI_TIME::* MemberOf(TimeField field) {
    constexpr UINT8 EFI_TIME::* MEMBERS[] = {&EFI_TIME::Day,  &EFI_TIME::Month,  nullptr,
                                             &EFI_TIME::Hour, &EFI_TIME::Minute, &EFI_TIME::Second};
    return MEMBERS[std::to_underlying(field)];
}

} // namespace

EFI_TIME DateTimeEditor::PickedTime() const {
    EFI_TIME time = Edited;
    time.Day = static_cast<UINT8>(std::min<int>(time.Day, DaysShown()));
    return time;
}

int DateTimeEditor::DaysShown() const {
    return IsAlarm() ? RangeOf(TimeField::Day).Last : DaysInMonth(Edited.Year, Edited.Month);
}

int DateTimeEditor::ShownYear() const {
    return Field == TimeField::Year && Typed != 0 ? Typed : Edited.Year;
}

void DateTimeEditor::FollowClock(const EFI_TIME& now) {
    if (!DateChanged) {
        Edited.Year = now.Year;
        Edited.Month = now.Month;
        Edited.Day = now.Day;
    }
    if (!TimeChanged) {
        Edited.Hour = now.Hour;
        Edited.Minute = now.Minute;
        Edited.Second = now.Second;
    }
}

void DateTimeEditor::SetFocus(std::optional<TimeField> field) {
    Field = field;
    Typed = DigitCount = 0;
}

bool DateTimeEditor::HandleKey(ActionCode code, CHAR16 character) {
    if (!Field) {
        return false;
    }
    switch (code) {
    case ACTION_LEFT:
    case ACTION_RIGHT:
        return MoveSideways(*Field, code == ACTION_LEFT ? -1 : 1);
    case ACTION_UP:
    case ACTION_DOWN:
        Step(*Field, code == ACTION_UP ? 1 : -1);
        return true;
    case ACTION_NUMERIC:
        return TypeDigit(*Field, character - u'0');
    default:
        return false;
    }
}

void DateTimeEditor::SelectDay(int day) {
    SetFocus(TimeField::Day);
    if (day != Edited.Day) {
        Set(TimeField::Day, day);
    }
}

void DateTimeEditor::TurnMonth(int step) {
    SetFocus(Field && !IsClockField(*Field) ? *Field : TimeField::Day);
    MoveMonth(step);
}

void DateTimeEditor::Spin(int step) {
    const TimeField field = Field && IsClockField(*Field) ? *Field : TimeField::Hour;
    Step(field, step);
}

bool DateTimeEditor::MoveSideways(TimeField field, int step) {
    if (IsClockField(field)) {
        SetFocus(static_cast<TimeField>(CLOCK_FIELDS.Wrap(std::to_underlying(field) + step)));
    } else if (field == TimeField::Day) {
        MoveDay(step);
    }
    return field == TimeField::Day || IsClockField(field);
}

void DateTimeEditor::MoveDay(int step) {
    const int day = Edited.Day + step;
    if (IsAlarm()) {
        Set(TimeField::Day, RangeOf(TimeField::Day).Wrap(day));
    } else if (step < 0 ? day >= 1 : day <= DaysShown()) {
        Set(TimeField::Day, day);
    } else if (MoveMonth(step)) {
        Set(TimeField::Day, step < 0 ? DaysShown() : 1);
    }
}

bool DateTimeEditor::MoveMonth(int step) {
    const FieldRange months = RangeOf(TimeField::Month);
    const int month = Edited.Month + step;
    const int year = Edited.Year + (months.Holds(month) ? 0 : step);
    if (!RangeOf(TimeField::Year).Holds(year)) {
        return false;
    }
    Set(TimeField::Year, year);
    Set(TimeField::Month, months.Wrap(month));
    return true;
}

void DateTimeEditor::Step(TimeField field, int step) {
    SetFocus(field);
    if (field == TimeField::Year) {
        Set(field, Edited.Year + step);
    } else if (field != TimeField::Day) {
        Set(field, RangeOf(field).Wrap(Edited.*MemberOf(field) + step));
    } else if (const int day = Edited.Day - step * DAYS_IN_WEEK; FieldRange{1, DaysShown()}.Holds(day)) {
        // The row above holds the week before.
        Set(field, day);
    }
}

bool DateTimeEditor::TypeDigit(TimeField field, int digit) {
    if (field == TimeField::Day) {
        return false;
    }
    // No year has fewer than four digits, so only the last of them can change it.
    Typed = Typed * 10 + digit;
    Set(field, Typed);
    if (++DigitCount == (field == TimeField::Year ? 4 : 2)) {
        SetFocus(field);
    }
    return true;
}

void DateTimeEditor::Set(TimeField field, int value) {
    if (!RangeOf(field).Holds(value)) {
        return;
    }
    if (field == TimeField::Year) {
        Edited.Year = static_cast<UINT16>(value);
    } else {
        Edited.*MemberOf(field) = static_cast<UINT8>(value);
    }
    (IsClockField(field) ? TimeChanged : DateChanged) = true;
}
