// Copies the folder SATADRV of the board's support CD to a USB disk. The driver installs it when setup is first
// entered.
#pragma once

#include "uefi/status.h"

struct DriverCopyProtocol {
    static constexpr EFI_GUID Guid = "05384A33-5EFE-4723-9FA3-B7B46FED0D43"_guid;

    // Tells the user of a failure itself. EFI_ABORTED if the user cancels, EFI_NOT_READY unless setup is running.
    EFI_STATUS(EFIAPI* RunDriverCopy)(DriverCopyProtocol* self);
};
static_assert(sizeof(DriverCopyProtocol) == 8);
