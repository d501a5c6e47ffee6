// The board's memory modules, as the power-on screen and easy mode are told of them.
#pragma once

#include "protocols/memory_profile.h"
#include "uefi/status.h"

// Settings: "dimm_0" to "dimm_3", in MB; "memory_profiles", how many there are; "profile_1_rate" and "profile_2_rate".
const MemoryProfileProtocol& InstalledMemory();

// Also tells the forms, in `NBPlatformData`, which profiles there are.
EFI_STATUS InstallMemoryProfile();

EFI_STATUS InstallEasyModeStrings();
