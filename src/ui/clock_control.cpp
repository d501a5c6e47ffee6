#include "ui/clock_control.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "strings/picker.h"
#include "uefi/format.h"

namespace {

String ClockText() {
    const EFI_TIME now = ReadClock();
    return Format(u"%s %02d/%02d/%d, %02d:%02d:%02d", WeekdayName(DayOfWeek(now)), now.Month, now.Day, now.Year,
                  now.Hour, now.Minute, now.Second);
}

} // namespace

ClockControl::ClockControl() {
    TextButton.SetFaces({ART_CLOCK_BUTTON, ART_CLOCK_BUTTON_HOVER});
    TextButton.SetCallback([this](ActionRecord&) { OpenPopup(); });
}

EFI_STATUS ClockControl::Draw() {
    TRY(Picker.Draw());
    if (Picker.IsTimeEdited()) {
        return EFI_SUCCESS;
    }
    TextButton.SetPosition(Bounds().Origin());
    TextButton.SetFocus(HasFocus && !PopupOpen);
    TextButton.SetText(ClockText());
    return TextButton.Draw();
}

EFI_STATUS ClockControl::HandleAction(ActionRecord& action) {
    if (PopupOpen) {
        const EFI_STATUS status = Picker.HandleAction(action);
        PopupOpen = Picker.IsOpen();
        return status;
    }
    if (!action.IsTimer()) {
        return DisplayOnly ? EFI_UNSUPPORTED : TextButton.HandleAction(action);
    }
    if (--TickCountdown > 0) {
        return EFI_UNSUPPORTED;
    }
    TickCountdown = TICKS_PER_REFRESH;
    return EFI_SUCCESS;
}

void ClockControl::OpenPopup() {
    TextButton.SetState(BUTTON_HOVER, false);
    Picker.Title = OwnText(STR_DATE_TIME_PROMPT);
    Picker.Open();
    PopupOpen = Picker.IsOpen();
}
