// The buttons at the foot of a dialog, of which one is selected. Pointing at a button selects it, so that Enter always
// means the one button that is lit.
#pragma once

#include "widgets/button.h"

// A dialog's button with the picture and caption that all dialogs share. The fallback height and the message box's
// button width count only if the pictures are missing: a question must still have answers to see.
void DressDialogButton(Button& button, EFI_STRING_ID caption, int fallbackHeight);

class ButtonRow : public Object {
public:
    static constexpr int MAX_BUTTONS = 4;

    // With captions from the browser's own strings. Those beyond the maximum are left out.
    void SetButtons(std::span<const EFI_STRING_ID> captions);
    // The first button at `origin`, and each of the others `pitch` further right.
    void Place(Point origin, int pitch);

    EFI_STATUS Draw() override;
    // Takes the pointer, Left and Right. CLOSE_LOOP when a button is clicked, which is then the selected one.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Stops at either end.
    void Select(int index);
    int Selected() const { return Selection; }
    int Count() const { return ButtonCount; }
    Size ButtonSize() const { return Buttons.front().Bounds().Extent(); }

private:
    std::array<Button, MAX_BUTTONS> Buttons;
    int ButtonCount = 0;
    int Selection = 0;
};
