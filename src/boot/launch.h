// The one way in which anything is booted: it tells the platform and the board's hooks, hands the machine to a UEFI
// image or to the legacy BIOS, and takes the screen back if that returns.
#pragma once

#include "uefi/device_path.h"

// Whether an image that does not load, or returns an error, is reported as a status code.
enum class LaunchErrors { Silent, Reported };

EFI_STATUS LaunchBootOption(const DevicePath& path, MutableBytes optionalData, LaunchErrors errors);

// Before a UEFI image starts, ahead of HOOK_BEFORE_UEFI_BOOT; and wherever the power-on's input is over.
void StopPostInput();
