// Lets a board's form start the RGB LED screen. The driver installs it at the first entry into setup.
#pragma once

#include "uefi/status.h"

struct RgbLedScreenProtocol {
    static constexpr EFI_GUID Guid = "C02D2F60-2CD0-4737-9738-0FAD8B0108F7"_guid;

    // Returns when the user leaves the screen. EFI_UNSUPPORTED without an LedControllerProtocol.
    EFI_STATUS(EFIAPI* RunRgbLedScreen)();
};
static_assert(sizeof(RgbLedScreenProtocol) == 8);
