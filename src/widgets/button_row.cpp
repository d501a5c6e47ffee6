#include "widgets/button_row.h"

#include "art/controls.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"

void DressDialogButton(Button& button, EFI_STRING_ID caption, int fallbackHeight) {
    button.SetDimensions({CurrentLayout().MessageBox.ButtonWidth, fallbackHeight});
    button.SetFaces({ART_DIALOG_BUTTON, ART_DIALOG_BUTTON_FOCUS});
    button.SetText(OwnText(caption));
}

void ButtonRow::SetButtons(std::span<const EFI_STRING_ID> captions) {
    ButtonCount = static_cast<int>(std::min(captions.size(), Buttons.size()));
    for (int index = 0; index < ButtonCount; ++index) {
        Button& button = Buttons[index];
        DressDialogButton(button, captions[index], CurrentLayout().MessageBox.ButtonRowHeight);
        button.MarkButtonClicked();
    }
    Select(Selection);
}

void ButtonRow::Place(Point origin, int pitch) {
    for (int index = 0; index < ButtonCount; ++index) {
        Buttons[index].SetPosition(origin + Point{index * pitch, 0});
    }
}

void ButtonRow::Select(int index) {
    Selection = std::max(std::min(index, ButtonCount - 1), 0);
    for (int other = 0; other < ButtonCount; ++other) {
        Buttons[other].SetFocus(other == Selection);
        if (other != Selection) {
            Buttons[other].SetState(BUTTON_HOVER, false);
        }
    }
}

EFI_STATUS ButtonRow::Draw() {
    for (Button& button : std::span{Buttons}.first(ButtonCount)) {
        TRY(button.Draw());
    }
    return EFI_SUCCESS;
}

EFI_STATUS ButtonRow::HandleAction(ActionRecord& action) {
    if (const ActionCode code = action.Code(); code == ACTION_LEFT || code == ACTION_RIGHT) {
        Select(Selection + (code == ACTION_LEFT ? -1 : 1));
        return EFI_SUCCESS;
    }
    for (int index = 0; index < ButtonCount && action.IsPointer(); ++index) {
        Button& button = Buttons[index];
        if (Handled(button.HandleAction(action)) && action.IsPointerIn(button.Bounds())) {
            Select(index);
            return button.Clicked ? CLOSE_LOOP : EFI_SUCCESS;
        }
    }
    return NOT_HANDLED;
}
