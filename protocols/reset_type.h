// Installed by the driver just before the reset that ends setup: the platform's reset code asks it which kind of reset
// the saved settings need.
#pragma once

#include "uefi/types.h"

// The board is switched off and on, so that the clocks and the processor's straps are read anew.
constexpr UINT32 RESET_TYPE_POWER_CYCLE = 3;

struct ResetTypeProtocol {
    static constexpr EFI_GUID Guid = "F46DD670-36C2-4437-93C5-8E046582E6C3"_guid;

    UINT64 Revision;
    UINT32(EFIAPI* GetResetType)(UINT32 requested);
};
static_assert(sizeof(ResetTypeProtocol) == 16);
