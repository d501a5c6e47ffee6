// Optional: tells the board that a UEFI loader is about to start, and that it has returned.
#pragma once

#include "uefi/status.h"

struct BootNotifyProtocol {
    static constexpr EFI_GUID Guid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

    EFI_STATUS(EFIAPI* BeforeBoot)();
    EFI_STATUS(EFIAPI* AfterBoot)();
};
static_assert(sizeof(BootNotifyProtocol) == 16);
