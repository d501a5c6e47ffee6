// The board's memory modules, as the power-on screen and easy mode are told of them.
#pragma once

#include "protocols/memory_profile.h"
#include "uefi/status.h"

constexpr const CHAR8* MEMORY_SLOT_NAMES[] = {"A1", "A2", "B1", "B2"};

// Settings: "dimm_0" to "dimm_3", in MB; "memory_profiles", how many there are; "profile_1_rate" and "profile_2_rate".
const MemoryProfileProtocol& InstalledMemory();
// 4 for DDR4, unless a setting such as "dimm_1_type" says otherwise.
UINT8 DimmTypeOf(UINTN slot);

// Also tells the forms, in `NBPlatformData`, which profiles there are.
EFI_STATUS InstallMemoryProfile();

EFI_STATUS InstallEasyModeStrings();
