// For a platform that draws over the logo: tells the operating system, through the boot graphics table, that the logo
// is no longer on the screen. The setup driver installs it.
#pragma once

#include "uefi/status.h"

struct BgrtInvalidateProtocol {
    static constexpr EFI_GUID Guid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

    EFI_STATUS(EFIAPI* InvalidateBgrt)();
};
static_assert(sizeof(BgrtInvalidateProtocol) == 8);
