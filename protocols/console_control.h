// Switches the console between text and graphics. Its arrival is one of the conditions for the power-on screen.
#pragma once

#include "uefi/status.h"

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : UINT32 { EfiConsoleControlScreenText, EfiConsoleControlScreenGraphics };

struct EFI_CONSOLE_CONTROL_PROTOCOL {
    static constexpr EFI_GUID Guid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

    // The last two may be nullptr.
    EFI_STATUS(EFIAPI* GetMode)(EFI_CONSOLE_CONTROL_PROTOCOL* self, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode,
                                BOOLEAN* graphicsExists, BOOLEAN* inputLocked);
    EFI_STATUS(EFIAPI* SetMode)(EFI_CONSOLE_CONTROL_PROTOCOL* self, EFI_CONSOLE_CONTROL_SCREEN_MODE mode);
    // The driver does not call it.
    EFI_STATUS(EFIAPI* LockStdIn)(EFI_CONSOLE_CONTROL_PROTOCOL* self, const CHAR16* password);
};
static_assert(sizeof(EFI_CONSOLE_CONTROL_PROTOCOL) == 24);
