// The clock messages of the Management Engine. Both give EFI_UNSUPPORTED while it is disabled or not in its normal
// mode, EFI_NOT_READY while it is busy, and EFI_DEVICE_ERROR when it refuses.
#pragma once

#include "protocols/me_interface.h"
#include "uefi/result.h"

Result<IccClockSettings> GetIccClockSettings(UINT8 clock, UINT8 set);
EFI_STATUS SetIccClockSettings(const IccClockSettings& settings);
