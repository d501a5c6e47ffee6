#include "ui/questions/reset_button_control.h"

#include "forms/page_defaults.h"

EFI_STATUS ResetButtonControl::Draw() {
    DrawPrompt(TRY(IsGreyed()));
    return EFI_SUCCESS;
}

EFI_STATUS ResetButtonControl::HandleAction(ActionRecord& action) {
    if (!IsChosenBy(action) || ControlInfo.Opcode.Op() != IfrOp::ResetButton) {
        return NOT_HANDLED;
    }
    return ApplyPageDefaults(ControlInfo, ControlInfo.Opcode.Get(IFR_RESET_BUTTON_DEFAULT_ID));
}
