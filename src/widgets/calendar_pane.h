// The left half of the date and time picker: a month under its year and weekdays, or for an alarm "Every day" and the
// days 1 to 31.
#pragma once

#include "widgets/picker_pane.h"

class CalendarPane : public PickerPane {
public:
    // Takes the size that the current language needs.
    explicit CalendarPane(DateTimeEditor& editor);

    EFI_STATUS Draw() override;

private:
    struct HeadingCells {
        Rect Year;
        Rect Separator;
        Rect Month;
    };

    std::optional<Target> TargetAt(Point point) const override;

    int FirstDay() const { return Editor.IsAlarm() ? EVERY_DAY : 1; }
    HeadingCells Heading() const;
    int ColumnLeft(int column) const;
    Rect DayCell(int day) const;

    EFI_STATUS DrawArrows();
    EFI_STATUS DrawHeading() const;
    EFI_STATUS DrawWeekdays() const;
    TextColors HeadingColors(TimeField field) const;
    TextColors DayColors(int day) const;

    int CellWidth = 0;
    int ColumnGap = 0;
};
