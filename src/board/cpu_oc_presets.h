// The one-step overclocking presets: finding the processor's at POST, and applying it on request.
#pragma once

#include "uefi/status.h"

struct BootFlowRecord;

// Hands the preset to CpuOcPresetProtocol, and records the finding in `EzConfigData`.
EFI_STATUS DetectCpuOcPreset();
// Writes that preset into `Setup` and resets the machine.
EFI_STATUS ApplyCpuOcPreset(const BootFlowRecord& request);
