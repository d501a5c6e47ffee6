// The hand-off blocks that the early phase of the firmware left for the drivers.
#pragma once

#include "uefi/result.h"

constexpr UINT16 EFI_HOB_TYPE_GUID_EXTENSION = 0x0004;
constexpr UINT16 EFI_HOB_TYPE_END_OF_HOB_LIST = 0xFFFF;

struct EFI_HOB_GENERIC_HEADER {
    UINT16 HobType;
    UINT16 HobLength; // with this header
    UINT32 Reserved;
};

// The data, after the GUID, of the first GUID-extension block with that GUID.
Result<Bytes> FindGuidHob(const EFI_GUID& guid);
