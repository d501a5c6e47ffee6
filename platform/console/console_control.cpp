#include "platform/console/console_control.h"

#include "protocols/console_control.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/graphics_output.h"
#include "uefi/standard_protocols/text_output.h"

namespace {

EFI_CONSOLE_CONTROL_SCREEN_MODE gMode = EfiConsoleControlScreenText;

bool GraphicsExists() {
    return LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>().has_value();
}

EFI_STATUS EFIAPI GetMode(EFI_CONSOLE_CONTROL_PROTOCOL* /*self*/, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode,
                          BOOLEAN* graphicsExists, BOOLEAN* inputLocked) {
    if (mode == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *mode = gMode;
    if (graphicsExists != nullptr) {
        *graphicsExists = GraphicsExists();
    }
    if (inputLocked != nullptr) {
        *inputLocked = false;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(EFI_CONSOLE_CONTROL_PROTOCOL* /*self*/, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
    if (mode > EfiConsoleControlScreenGraphics) {
        return EFI_INVALID_PARAMETER;
    }
    if (mode == EfiConsoleControlScreenGraphics && !GraphicsExists()) {
        return EFI_UNSUPPORTED;
    }
    if (std::exchange(gMode, mode) == mode) {
        return EFI_SUCCESS;
    }
    return mode == EfiConsoleControlScreenText ? gST->ConOut->ClearScreen(gST->ConOut)
                                               : gST->ConOut->EnableCursor(gST->ConOut, false);
}

EFI_STATUS EFIAPI LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL* /*self*/, const CHAR16* /*password*/) {
    return EFI_UNSUPPORTED;
}

EFI_CONSOLE_CONTROL_PROTOCOL gConsoleControl{GetMode, SetMode, LockStdIn};

} // namespace

EFI_STATUS InstallConsoleControl() {
    return InstallOnNewHandle(gConsoleControl);
}
