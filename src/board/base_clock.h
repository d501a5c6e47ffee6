// Brings the base clock and its spread spectrum into line with `Setup`.
#pragma once

#include "uefi/result.h"

// Gives the CMOS byte that tells the next boot whether the clock is not the default one.
Result<UINT8> ApplyBclkSettings();
EFI_STATUS ApplyBclkAfterSave();

// The last of those calls has sent new settings, which need a power cycle.
bool WereClockSettingsSent();
