// The one way in which anything is booted: it tells the platform and the board's hooks, hands the machine to a UEFI
// image or to the legacy BIOS, and takes the screen back if that returns.
#pragma once

#include "uefi/device_path.h"

// Whether an image that does not load, or returns an error, is reported as a status code.
enum class LaunchErrors { Silent, Reported };

EFI_STATUS LaunchBootOption(const DevicePath& path, MutableBytes optionalData, LaunchErrors errors);

// The default of HOOK_BEFORE_UEFI_BOOT.
void StopPostInput();
