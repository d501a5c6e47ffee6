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

enum EFI_BOOT_MODE : UINT32 { BOOT_ON_FLASH_UPDATE = 0x12, BOOT_IN_RECOVERY_MODE = 0x20 };

// The first block of the list, as far as it is used.
struct EFI_HOB_HANDOFF_INFO_TABLE {
    EFI_HOB_GENERIC_HEADER Header;
    UINT32 Version;
    EFI_BOOT_MODE BootMode;
};

// The data, after the GUID, of the first GUID-extension block with that GUID.
Result<Bytes> FindGuidHob(const EFI_GUID& guid);
