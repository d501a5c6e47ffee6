// What the board does around the start of an operating system.
#pragma once

#include "uefi/status.h"

// Copies the ACPI root pointer into the legacy region, for a UEFI loader that looks for it there.
EFI_STATUS InitBoardLibrary();
// Takes that copy back before a legacy boot, when `Setup` asks for it and Secure Boot is off.
EFI_STATUS ClearLegacyRsdpCopy();
EFI_STATUS CopyBoardIdToLegacyRegion();

EFI_STATUS NotifyBoardBeforeBoot();
EFI_STATUS NotifyBoardAfterBoot();
