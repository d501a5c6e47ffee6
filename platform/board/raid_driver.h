// The driver of a simulated RAID controller with one volume, which reports their health. The controller is always well.
// The volume's status is the setting "health", an EFI_DRIVER_HEALTH_STATUS, and a repair makes it
// "health_after_repair"; both are 0 (healthy) unless given.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallRaidDriver();
