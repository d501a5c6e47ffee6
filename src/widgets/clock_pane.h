// The right half of the date and time picker: a dial, and under it the hour, minute and second with a spinner.
#pragma once

#include "widgets/picker_pane.h"

class ClockPane : public PickerPane {
public:
    explicit ClockPane(DateTimeEditor& editor);

    EFI_STATUS Draw() override;

    // Of the box around the three fields.
    Size DigitsSize() const;

private:
    std::optional<Target> TargetAt(Point point) const override;

    Rect DigitsBox() const;
    Rect FieldCell(TimeField field) const;
    int ColonWidth() const;

    EFI_STATUS DrawDial() const;
    EFI_STATUS DrawField(TimeField field, int value) const;
    EFI_STATUS DrawSpinner();
};
