#include "widgets/date_time_picker.h"

#include "graphics/graphic_screen_context.h"
#include "strings/common.h"
#include "strings/picker.h"
#include "widgets/button_row.h"

namespace {

constexpr int TICKS_PER_SECOND = 10;
constexpr int BUTTON_GAP = 16;
// Beyond the layout's margins and paddings.
constexpr int EXTRA_WIDTH = 22;
constexpr int FIELD_COUNT = std::to_underlying(TimeField::Second) + 1;

constexpr std::array gButtonLabels{STR_OK, STR_CANCEL, STR_APPLY};

} // namespace

DateTimePicker::DateTimePicker(DialogLook look, PickerMode mode) : Panel{look}, Mode{mode} {}

void DateTimePicker::Open() {
    Contents& content = Content.emplace(Mode);
    PlacePanes(content);
    PlaceButtons(content);
    PopupOpen = true;
}

void DateTimePicker::EndPickerEdit() {
    Content.reset();
    PopupOpen = false;
    Close();
}

void DateTimePicker::PlacePanes(Contents& content) {
    const DateTimePickerMetrics& metrics = CurrentLayout().DateTimePicker;
    const Size calendar = content.Calendar.Bounds().Extent();
    const Size digits = content.Clock.DigitsSize();
    const Size margin = metrics.ContentMargin;
    const int height = std::max(calendar.Height, digits.Height);
    const int clockWidth = metrics.ClockPadding + digits.Width + metrics.SpinnerWidth;
    CenterOnScreen({2 * margin.Width + calendar.Width + clockWidth + EXTRA_WIDTH, 2 * margin.Height + height});

    const Point corner = Bounds().Origin() + Point{margin.Width, margin.Height};
    content.Calendar.SetPosition(corner);
    content.Clock.SetArea(Rect::FromEdges(corner.X + calendar.Width, corner.Y,
                                          Bounds().Right() - CurrentLayout().Panel.Inner.Right, corner.Y + height));
}

void DateTimePicker::PlaceButtons(Contents& content) const {
    const DateTimePickerMetrics& metrics = CurrentLayout().DateTimePicker;
    const int lowest = Bounds().Bottom() - CurrentLayout().Panel.Inner.Bottom - metrics.ButtonHeight;
    const int top = (content.Calendar.Bounds().Bottom() + lowest) / 2;
    const int right = Bounds().Right() - (Mode == PickerMode::Alarm ? BUTTON_GAP : 0);
    for (int index = 0; index < ButtonCount(); ++index) {
        Button& button = content.Buttons[index];
        DressDialogButton(button, gButtonLabels[index], metrics.ButtonHeight);
        button.SetPosition({right - (ButtonCount() - index) * (metrics.ButtonPitch + BUTTON_GAP), top});
    }
}

EFI_STATUS DateTimePicker::Draw() {
    if (!Content) {
        return EFI_SUCCESS;
    }
    Contents& content = *Content;
    content.Editor.FollowClock(ReadClock());
    TRY(Panel::Draw());
    TRY(content.Calendar.Draw());
    TRY(content.Clock.Draw());
    for (int index = 0; index < ButtonCount(); ++index) {
        content.Buttons[index].SetFocus(content.FocusedButton == index);
        TRY(content.Buttons[index].Draw());
    }
    return EFI_SUCCESS;
}

EFI_STATUS DateTimePicker::HandleAction(ActionRecord& action) {
    if (!Content) {
        return NOT_HANDLED;
    }
    if (action.Code() == ACTION_ABORT) {
        EndPickerEdit();
        return EFI_SUCCESS;
    }
    if (action.IsPointer()) {
        return HandlePointer(*Content, action);
    }
    if (action.IsKey()) {
        // Enter presses the close button while it is lit under the pointer.
        if (Panel::HandleAction(action) == CLOSE_LOOP) {
            EndPickerEdit();
            return EFI_SUCCESS;
        }
        HandleKey(*Content, action);
        return EFI_SUCCESS;
    }
    if (!action.IsTimer() || Content->Editor.IsTimeEdited()) {
        return NOT_HANDLED;
    }
    Content->Ticks = (Content->Ticks + 1) % TICKS_PER_SECOND;
    return Content->Ticks == 0 ? EFI_SUCCESS : NOT_HANDLED;
}

EFI_STATUS DateTimePicker::HandlePointer(Contents& content, ActionRecord& action) {
    const EFI_STATUS closing = Panel::HandleAction(action);
    if (closing == CLOSE_LOOP) {
        EndPickerEdit();
        return EFI_SUCCESS;
    }
    const bool inCalendar = Handled(content.Calendar.HandleAction(action));
    const bool inPanes = Handled(content.Clock.HandleAction(action)) || inCalendar;
    if (inPanes && content.Editor.Focus()) {
        content.FocusedButton.reset();
    }
    for (int index = 0; index < ButtonCount(); ++index) {
        if (!action.IsPointerIn(content.Buttons[index].Bounds())) {
            continue;
        }
        const bool arrived = std::exchange(content.FocusedButton, index) != index;
        if (action.Code() == ACTION_CLICK) {
            Press(content, index);
            return EFI_SUCCESS;
        }
        if (arrived) {
            return EFI_SUCCESS;
        }
    }
    return inPanes ? EFI_SUCCESS : closing;
}

void DateTimePicker::HandleKey(Contents& content, const ActionRecord& action) {
    const ActionCode code = action.Code();
    if (content.Editor.HandleKey(code, action.Key.UnicodeChar)) {
        content.FocusedButton.reset();
    } else if (code == ACTION_NEXT_ITEM) {
        FocusNext(content);
    } else if (code == ACTION_SELECT && content.FocusedButton) {
        Press(content, *content.FocusedButton);
    }
}

// Round the fields and then the buttons.
void DateTimePicker::FocusNext(Contents& content) const {
    const int current = content.FocusedButton ? FIELD_COUNT + *content.FocusedButton
                                              : std::to_underlying(content.Editor.Focus().value_or(TimeField::Day));
    const int next = (current + 1) % (FIELD_COUNT + ButtonCount());
    if (next >= FIELD_COUNT) {
        content.Editor.SetFocus(std::nullopt);
        content.FocusedButton = next - FIELD_COUNT;
        return;
    }
    const auto field = static_cast<TimeField>(next);
    content.Editor.SetFocus(Mode == PickerMode::Alarm && field == TimeField::Month ? TimeField::Hour : field);
    content.FocusedButton.reset();
}

void DateTimePicker::Press(Contents& content, int button) {
    if (button != BUTTON_CANCEL) {
        // What was drawn last may be a second old, and would set the clock back.
        content.Editor.FollowClock(ReadClock());
        if (IsError(Callback(content.Editor.PickedTime()))) {
            return;
        }
    }
    if (button == BUTTON_APPLY) {
        content.Editor.ForgetEdits();
        content.Editor.SetFocus(std::nullopt);
    } else {
        EndPickerEdit();
    }
}
