#include "ui/clock_control.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/image_files.h"
#include "graphics/text_metrics.h"
#include "strings/picker.h"
#include "uefi/format.h"

#include <algorithm>
#include <ranges>

namespace {

String ClockText() {
    const EFI_TIME now = ReadClock();
    return Format(u"%s %02d/%02d/%d, %02d:%02d:%02d", WeekdayName(DayOfWeek(now)), now.Month, now.Day, now.Year,
                  now.Hour, now.Minute, now.Second);
}

// The widest run of columns in which every pixel of the picture is solid; all of it for one without alpha.
Rect SolidColumnsOf(const ImageRecord& face) {
    const ConstSurface pixels = face.Pixels;
    if (!face.HasAlpha) {
        return pixels.Bounds();
    }
    Rect widest;
    int start = 0;
    for (int x = 0; x <= pixels.Width(); ++x) {
        const auto solid = [&](int y) { return pixels.At({x, y})->Alpha() == 0xFF; };
        if (x < pixels.Width() && std::ranges::all_of(std::views::iota(0, pixels.Height()), solid)) {
            continue;
        }
        if (x - start > widest.Width) {
            widest = {start, 0, x - start, pixels.Height()};
        }
        start = x + 1;
    }
    return widest;
}

// The text stands a little below the middle of the face, wherever its ink reaches.
constexpr int TEXT_DROP = 2;

} // namespace

ClockControl::ClockControl() {
    TextButton.SetFaces({ART_CLOCK_BUTTON, ART_CLOCK_BUTTON_HOVER});
    SolidFaceColumns =
        SolidColumnsOf(CachedImage(ART_CLOCK_BUTTON)).Intersection(SolidColumnsOf(CachedImage(ART_CLOCK_BUTTON_HOVER)));
    ButtonFormats formats;
    formats.Normal |= BUTTON_TEXT_AT_OFFSET;
    formats.Focus |= BUTTON_TEXT_AT_OFFSET;
    formats.Pressed |= BUTTON_TEXT_AT_OFFSET;
    TextButton.SetTextFormat(formats);
    TextButton.SetCallback([this](ActionRecord&) { OpenPopup(); });
}

EFI_STATUS ClockControl::Draw() {
    TRY(Picker.Draw());
    if (Picker.IsTimeEdited()) {
        return EFI_SUCCESS;
    }
    TextButton.SetPosition(Bounds().Origin());
    TextButton.SetFocus(HasFocus && !PopupOpen);
    const String text = ClockText();
    const Size face = TextButton.Bounds().Extent();
    const FontSize font = CurrentLayout().Font;
    TextButton.SetTextOffset(
        {(face.Width - StringPixelWidth(text, font)) / 2, (face.Height - font.Height) / 2 + TEXT_DROP});
    TextButton.SetText(text);
    return TextButton.Draw();
}

EFI_STATUS ClockControl::HandleAction(ActionRecord& action) {
    if (PopupOpen) {
        const EFI_STATUS status = Picker.HandleAction(action);
        PopupOpen = Picker.IsOpen();
        return status;
    }
    if (!action.IsTimer()) {
        // Only a click opens the picker, not the other pointer event that presses buttons.
        const bool opensOtherButtons = action.IsPointer() && action.Code() == ACTION_POINTER_EVENT_21;
        if (DisplayOnly || (opensOtherButtons && action.IsPointerIn(TextButton.Bounds()))) {
            return NOT_HANDLED;
        }
        return TextButton.HandleAction(action);
    }
    if (--TickCountdown > 0) {
        return NOT_HANDLED;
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
