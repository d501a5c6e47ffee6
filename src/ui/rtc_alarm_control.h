// The five questions of the wake-up alarm as one row: the selector of "RTC Alarm Power On" and, while that is on, the
// day and the time. Choosing "Enabled" opens the picker, whose "Ok" stores all five.
#pragma once

#include "ui/questions/option_selector.h"
#include "ui/screen_mode.h"
#include "widgets/date_time_picker.h"

class RtcAlarmControl : public OptionSelector {
public:
    // The questions are known by their English prompts, so that they are found in every language.
    static bool IsPowerOnQuestion(const ControlRecord& record);

    RtcAlarmControl();

    // True for the day, hour, minute and second, which then need no row of their own.
    bool TakeQuestion(const ControlRecord& record);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    void OnRtcAlarmEnableChanged(UINT64 value);
    void OpenRtcAlarmPicker();
    void OnRtcAlarmPicked(const EFI_TIME& time) const;
    // Empty while the alarm is off, or none of its time is known.
    String Summary() const;

    DateTimePicker Picker{CurrentDialogLook(), PickerMode::Alarm};
    // The day, hour, minute and second, as far as the page has them.
    std::array<std::optional<ControlRecord>, 4> TimeQuestions;
};
