// The registers that the driver touches around a flash: ACPI power management, the flash pad, and the status of the
// Management Engine. Setting: "me_flash_mode", 0 for an engine that keeps its region locked.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallPowerManagement();
