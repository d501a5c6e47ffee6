// The chipset straps from which the processor takes its boot ratio, its cores and its fabric clock at a reset.
#pragma once

#include "core/hardware.h"

constexpr Msr MSR_FLEX_RATIO{0x194};

// Remembers the settings with which setup was entered.
void CacheSetupVariables();
// Before the reset that ends setup: sets the straps, and installs ResetTypeProtocol.
EFI_STATUS InitCpuClockSettings();
