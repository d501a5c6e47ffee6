// The window in which the date and time, or the day and time of an alarm, are set: a calendar, a clock, "Ok", "Cancel"
// and, except for an alarm, "Apply". Its owner gives it a Title, opens it, and passes Draw and HandleAction on for as
// long as it is open.
#pragma once

#include "widgets/calendar.h"
#include "widgets/calendar_pane.h"
#include "widgets/clock_pane.h"
#include "widgets/panel.h"

class DateTimePicker : public Panel {
public:
    explicit DateTimePicker(DialogLook look, PickerMode mode = PickerMode::DateAndTime);

    // Both do nothing while the picker is closed. It closes itself, and so never answers CLOSE_LOOP.
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Takes the time in place of the real-time clock. After an error the picker stays open with the edits.
    void SetCallback(std::function<EFI_STATUS(const EFI_TIME&)> callback) { Callback = std::move(callback); }

    // On the present time, in the middle of the screen.
    void Open();
    void EndPickerEdit();
    bool IsOpen() const { return Content.has_value(); }
    // The user has stopped the picker's clock by changing it.
    bool IsTimeEdited() const { return Content && Content->Editor.IsTimeEdited(); }

private:
    enum DialogButton : UINT8 { BUTTON_OK, BUTTON_CANCEL, BUTTON_APPLY };

    // Made anew at every opening, for the language may have changed.
    struct Contents {
        explicit Contents(PickerMode mode) : Editor{mode, ReadClock()} {}

        DateTimeEditor Editor;
        CalendarPane Calendar{Editor};
        ClockPane Clock{Editor};
        std::array<Button, 3> Buttons;
        // Enter presses this button. The pointer gives it the focus without taking the keys from a field.
        std::optional<int> FocusedButton;
        int Ticks = 0;
    };

    int ButtonCount() const { return Mode == PickerMode::Alarm ? 2 : 3; }
    void PlacePanes(Contents& content);
    void PlaceButtons(Contents& content) const;

    EFI_STATUS HandlePointer(Contents& content, ActionRecord& action);
    void HandleKey(Contents& content, const ActionRecord& action);
    void FocusNext(Contents& content) const;
    void Press(Contents& content, int button);

    PickerMode Mode;
    std::optional<Contents> Content;
    std::function<EFI_STATUS(const EFI_TIME&)> Callback = ApplyPickedTime;
};
