#include "ui/clock_control.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "strings/pages.h"
#include "uefi/format.h"

namespace {

String ClockText() {
    EFI_TIME now{};
    if (IsError(gRT->GetTime(&now, nullptr))) {
        return {};
    }
    return Format(u"%s %02d/%02d/%d, %02d:%02d:%02d", OwnText(STR_SUNDAY + DayOfWeek(now)), now.Month, now.Day,
                  now.Year, now.Hour, now.Minute, now.Second);
}

} // namespace

// Zeller's congruence, in which a year begins with March.
UINTN DayOfWeek(const EFI_TIME& date) {
    const bool early = date.Month <= 2;
    const UINTN month = date.Month + (early ? 10 : -2);
    const UINTN year = date.Year - (early ? 1 : 0);
    const UINTN inCentury = year % 100;
    const UINTN century = year / 100;
    return (inCentury + 5 * century + (13 * month - 1) / 5 + century / 4 + inCentury / 4 + date.Day) % 7;
}

ClockControl::ClockControl() {
    TextButton.SetFaces({ART_CLOCK_BUTTON, ART_CLOCK_BUTTON_HOVER});
    TextButton.SetCallback([this](ActionRecord&) { OpenPopup(); });
}

EFI_STATUS ClockControl::Draw() {
    TextButton.SetPosition(Bounds().Origin());
    TextButton.SetFocus(HasFocus);
    TextButton.SetText(ClockText());
    return TextButton.Draw();
}

EFI_STATUS ClockControl::HandleAction(ActionRecord& action) {
    if (!action.IsTimer()) {
        return TextButton.HandleAction(action);
    }
    if (--TickCountdown > 0) {
        return EFI_UNSUPPORTED;
    }
    TickCountdown = TICKS_PER_REFRESH;
    return EFI_SUCCESS;
}

void ClockControl::OpenPopup() {}
