// Console control: it only remembers whether the screen is for text or for graphics.
#pragma once

#include "protocols/console_control.h"
#include "tests/host/firmware/interface.h"

namespace host {

class ConsoleSwitch {
public:
    ConsoleSwitch()
        : Protocol{this,
                   {.GetMode = Bind<&ConsoleSwitch::GetMode>::Call, .SetMode = Bind<&ConsoleSwitch::SetMode>::Call}} {}

    Interface<EFI_CONSOLE_CONTROL_PROTOCOL> Protocol;
    EFI_CONSOLE_CONTROL_SCREEN_MODE Mode = EfiConsoleControlScreenText;

private:
    EFI_STATUS GetMode(EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, BOOLEAN* graphicsExists, BOOLEAN* inputLocked) {
        *mode = Mode;
        if (graphicsExists != nullptr) {
            *graphicsExists = true;
        }
        if (inputLocked != nullptr) {
            *inputLocked = false;
        }
        return EFI_SUCCESS;
    }

    EFI_STATUS SetMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
        Mode = mode;
        return EFI_SUCCESS;
    }
};

} // namespace host
