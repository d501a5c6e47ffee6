// Optional: copies a record into the legacy BIOS region, where software from before UEFI searches for it.
#pragma once

#include "uefi/status.h"

struct LegacyRegionBlock {
    UINT8* Address;
    UINTN Size;
};
static_assert(sizeof(LegacyRegionBlock) == 16);

struct LegacyRegionCopyProtocol {
    static constexpr EFI_GUID Guid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

    void* Reserved;
    // `copy` may be nullptr.
    EFI_STATUS(EFIAPI* Copy)(const void* source, UINTN alignment, UINTN size, LegacyRegionBlock* copy);
};
static_assert(offsetof(LegacyRegionCopyProtocol, Copy) == 8);

// `Exitflag`: while this variable of one byte exists, the ACPI root pointer is not copied.
inline constexpr EFI_GUID ExitflagGuid = LegacyRegionCopyProtocol::Guid;
