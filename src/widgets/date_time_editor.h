// The rules by which the picker's fields change, apart from how they look. The date and the time each follow the clock
// until the user changes them.
#pragma once

#include "core/action_code.h"
#include "uefi/tables.h"

#include <optional>

// In the order of Tab.
enum class TimeField : UINT8 { Day, Month, Year, Hour, Minute, Second };

constexpr bool IsClockField(TimeField field) {
    return field >= TimeField::Hour;
}

enum class PickerMode : UINT8 {
    DateAndTime,
    // A day of any month, or EVERY_DAY, and a time.
    Alarm,
};

constexpr UINT8 EVERY_DAY = 0;

class DateTimeEditor {
public:
    DateTimeEditor(PickerMode mode, const EFI_TIME& now) : Mode{mode}, Edited{now} {}

    bool IsAlarm() const { return Mode == PickerMode::Alarm; }
    // Its day may lie beyond the end of a month that was chosen later.
    const EFI_TIME& Time() const { return Edited; }
    // The same with a day that exists.
    EFI_TIME PickedTime() const;
    int DaysShown() const;
    // The digits so far while a year is being typed.
    int ShownYear() const;

    // Takes over what the user has not changed.
    void FollowClock(const EFI_TIME& now);
    void ForgetEdits() { DateChanged = TimeChanged = false; }
    bool IsTimeEdited() const { return TimeChanged; }

    std::optional<TimeField> Focus() const { return Field; }
    // Drops the digits typed so far.
    void SetFocus(std::optional<TimeField> field);

    // The arrows and digits, for the focused field. False for a key that means nothing there.
    bool HandleKey(ActionCode code, CHAR16 character);
    // What the pointer does. Each moves the focus to its side of the picker. A step is 1 or -1.
    void SelectDay(int day);
    void TurnMonth(int step);
    void Spin(int step);

private:
    bool MoveSideways(TimeField field, int step);
    void MoveDay(int step);
    // Into the next or the previous year if need be. False at the ends of the calendar.
    bool MoveMonth(int step);
    void Step(TimeField field, int step);
    bool TypeDigit(TimeField field, int digit);
    // Ignores a value that the field cannot have.
    void Set(TimeField field, int value);

    PickerMode Mode;
    EFI_TIME Edited;
    std::optional<TimeField> Field = TimeField::Day;
    bool DateChanged = false;
    bool TimeChanged = false;
    int Typed = 0;
    int DigitCount = 0;
};
