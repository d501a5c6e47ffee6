#include "ui/rtc_alarm_control.h"

#include "core/hii_strings.h"
#include "core/languages.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "strings/picker.h"
#include "uefi/format.h"

namespace {

constexpr StringView POWER_ON_PROMPT = u"RTC Alarm Power On";
constexpr UINT64 ALARM_ENABLED = 1;
constexpr UINTN ENABLED_OPTION = 1;

struct TimeQuestion {
    StringView Prompt;
    UINT8 EFI_TIME::* Field;
};
constexpr TimeQuestion gTimeQuestions[] = {
    {u"  RTC Alarm Date", &EFI_TIME::Day},
    {u"  RTC Alarm Hour", &EFI_TIME::Hour},
    {u"  RTC Alarm Minute", &EFI_TIME::Minute},
    {u"  RTC Alarm Second", &EFI_TIME::Second},
};

String EnglishPrompt(const ControlRecord& record) {
    return GetHiiString(record.HiiHandle, record.PromptId, DEFAULT_LANGUAGE).value_or(String{});
}

UINT8 ReadRtcAlarmQuestion(const ControlRecord& question) {
    return static_cast<UINT8>(
        GetQuestionNumber(question.VariableIndex, GetQuestionOffset(question), GetQuestionWidth(question.Opcode))
            .value_or(0));
}

void WriteRtcAlarmQuestion(const ControlRecord& question, UINT64 value) {
    Ignore(SetQuestionNumber(question.VariableIndex, GetQuestionOffset(question), GetQuestionWidth(question.Opcode),
                             value));
}

String DayText(UINT8 day) {
    constexpr StringView FIRST_DAYS[] = {u"1st", u"2nd", u"3rd"};
    if (day == EVERY_DAY) {
        return OwnText(STR_EVERY_DAY);
    }
    return day <= std::size(FIRST_DAYS) ? String{FIRST_DAYS[day - 1]} : Format(u"%dth", day);
}

} // namespace

bool RtcAlarmControl::IsPowerOnQuestion(const ControlRecord& record) {
    return (record.ControlType == CONTROL_ONE_OF || record.ControlType == CONTROL_CHECKBOX) &&
           EnglishPrompt(record) == POWER_ON_PROMPT;
}

RtcAlarmControl::RtcAlarmControl() {
    SetCallback([this](UINT64 value) { OnRtcAlarmEnableChanged(value); });
    Picker.SetCallback([this](const EFI_TIME& time) {
        OnRtcAlarmPicked(time);
        return EFI_SUCCESS;
    });
}

bool RtcAlarmControl::TakeQuestion(const ControlRecord& record) {
    const String prompt = EnglishPrompt(record);
    const auto* role = std::ranges::find(gTimeQuestions, StringView{prompt}, &TimeQuestion::Prompt);
    if (role == std::end(gTimeQuestions)) {
        return false;
    }
    TimeQuestions[role - gTimeQuestions] = record;
    return true;
}

EFI_STATUS RtcAlarmControl::Draw() {
    if (Picker.IsOpen()) {
        return Picker.Draw();
    }
    TRY(OptionSelector::Draw());
    if (const String summary = Summary(); !PopupOpen && !summary.empty()) {
        const FontSize font = CurrentLayout().Font;
        const Rect prompt = PromptArea();
        const int width = StringPixelWidth(summary, font) + font.Width / 2;
        DrawControlText({prompt.Right() - width, prompt.Y, width, prompt.Height}, summary, font, HasFocus,
                        TRY(IsGreyed()));
    }
    return EFI_SUCCESS;
}

// Read anew each time, since loading the defaults or a profile changes the values behind the row's back.
String RtcAlarmControl::Summary() const {
    EFI_TIME time{};
    bool known = false;
    for (UINTN index = 0; const std::optional<ControlRecord>& question : TimeQuestions) {
        time.*gTimeQuestions[index++].Field = question ? ReadRtcAlarmQuestion(*question) : 0;
        known = known || question;
    }
    if (!known || ReadRtcAlarmQuestion(ControlInfo) != ALARM_ENABLED) {
        return {};
    }
    return Format(u"%s, %02d:%02d:%02d ", DayText(time.Day), time.Hour, time.Minute, time.Second);
}

EFI_STATUS RtcAlarmControl::HandleAction(ActionRecord& action) {
    if (Picker.IsOpen()) {
        const EFI_STATUS status = Picker.HandleAction(action);
        PopupOpen = Picker.IsOpen();
        return status;
    }
    const bool listWasOpen = PopupOpen;
    const EFI_STATUS status = OptionSelector::HandleAction(action);
    // Leaving the list on "Enabled", even by Esc, is how an alarm that is on gets another time.
    if (listWasOpen && !PopupOpen && SelectedIndex() == ENABLED_OPTION) {
        OpenRtcAlarmPicker();
    }
    return status;
}

void RtcAlarmControl::OnRtcAlarmEnableChanged(UINT64 value) {
    if (value == ALARM_ENABLED) {
        OpenRtcAlarmPicker();
    } else {
        WriteRtcAlarmQuestion(ControlInfo, value);
    }
}

void RtcAlarmControl::OpenRtcAlarmPicker() {
    Picker.Title = TrimmedFirstTextSegment(HiiText(ControlInfo.HiiHandle, ControlInfo.PromptId));
    Picker.Open();
    PopupOpen = Picker.IsOpen();
}

void RtcAlarmControl::OnRtcAlarmPicked(const EFI_TIME& time) const {
    WriteRtcAlarmQuestion(ControlInfo, ALARM_ENABLED);
    for (UINTN index = 0; index < TimeQuestions.size(); ++index) {
        if (const std::optional<ControlRecord>& question = TimeQuestions[index]) {
            WriteRtcAlarmQuestion(*question, time.*gTimeQuestions[index].Field);
        }
    }
}
