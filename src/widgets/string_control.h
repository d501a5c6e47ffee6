// An edit control for free text, which stores what was typed when the user moves on. With a STRING question it shows
// the question's current value whenever it is not being edited.
#pragma once

#include "widgets/edit_control.h"

class StringControl : public EditControl {
public:
    EFI_STATUS Initialize(const ControlRecord& record) override;
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    EFI_STATUS LoadValue();
};
