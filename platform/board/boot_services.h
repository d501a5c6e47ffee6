// The board's drivers that take part in booting. Each logs what it is told.
#pragma once

#include "uefi/status.h"

// Setting: "boot_failure", the record's bytes.
EFI_STATUS InstallBootFailureState();
EFI_STATUS InstallBootNotify();
EFI_STATUS InstallLegacyRegion();
// Asks ResetTypeProtocol when it arrives, as a board's reset code would.
EFI_STATUS WatchResetType();
