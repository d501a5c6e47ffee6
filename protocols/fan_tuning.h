// Opens the fan tuning screen. The driver installs it when setup is first entered.
#pragma once

#include "uefi/status.h"

struct FanTuningProtocol {
    static constexpr EFI_GUID Guid = "DAF5E4F9-5FF7-47A6-B17D-569EAEDB619F"_guid;

    // Returns when the user leaves the screen. EFI_NOT_READY unless setup is running.
    EFI_STATUS(EFIAPI* RunFanTuningScreen)(FanTuningProtocol* self);
};
static_assert(sizeof(FanTuningProtocol) == 8);
