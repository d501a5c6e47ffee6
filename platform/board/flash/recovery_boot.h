// Stands in for the early phase of a flash-update or recovery boot, which brings a ROM image in memory.
// Setting: "boot_mode", 18 or 32. The image is \RECOVERY.ROM of any disk, which is deleted once it has been read.
// Setting: "flash_boot_flow", non-zero to ask for that flash as a boot flow too: the image's own updater then does it.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallRecoveryBoot();
