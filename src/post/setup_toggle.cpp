#include "post/setup_toggle.h"

#include "core/board_info.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/variable.h"

namespace {

// Both Shift keys and both Ctrl keys. Whether one of each will do is up to the console.
constexpr EFI_KEY_DATA TOGGLE_KEY{
    .Key = {.ScanCode = SCAN_F4},
    .KeyState = {.KeyShiftState = EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED |
                                  EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED},
};

volatile bool gSetupToggleFlag = false;

EFI_STATUS EFIAPI ToggleSetupFlag(EFI_KEY_DATA* /*key*/) {
    gSetupToggleFlag = !gSetupToggleFlag;
    return EFI_SUCCESS;
}

} // namespace

void RegisterSetupToggleKey() {
    if (ReadSetupField(SETUP_TOGGLE_FLAG).value_or(0) == 1) {
        gSetupToggleFlag = true;
    }
    if (auto* keyboard = FindProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle)) {
        void* registration = nullptr;
        Ignore(keyboard->RegisterKeyNotify(keyboard, &TOGGLE_KEY, ToggleSetupFlag, &registration));
    }
}

EFI_STATUS StoreSetupToggleFlag() {
    UINT32 attributes = 0;
    Buffer<> setup = TRY(ReadSetupVariable(&attributes));
    const UINT8 flag = gSetupToggleFlag ? 1 : 0;
    if (SETUP_TOGGLE_FLAG.Get(setup) == flag) {
        return EFI_SUCCESS;
    }
    SETUP_TOGGLE_FLAG.Set(setup, flag);
    return WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes, setup);
}
