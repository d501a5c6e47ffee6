#include "core/console_mode.h"

#include "protocols/console_control.h"
#include "uefi/protocol.h"

bool SwitchConsoleToText() {
    auto* control = FindProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
    auto mode = EfiConsoleControlScreenText;
    if (control == nullptr || IsError(control->GetMode(control, &mode, nullptr, nullptr)) ||
        mode != EfiConsoleControlScreenGraphics) {
        return false;
    }
    Ignore(control->SetMode(control, EfiConsoleControlScreenText));
    return true;
}
