// Start-up: it makes the driver ready for the platform's boot phase, which then drives it through its protocols.
#pragma once

#include "uefi/tables.h"

// Leaves nothing installed when it fails.
EFI_STATUS StartDriver();

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable);
