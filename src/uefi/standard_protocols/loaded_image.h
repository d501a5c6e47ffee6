// Where a loaded image came from and where it lies in memory.
#pragma once

#include "uefi/standard_protocols/device_path.h"
#include "uefi/tables.h"

struct EFI_LOADED_IMAGE_PROTOCOL {
    static constexpr EFI_GUID Guid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

    UINT32 Revision;
    EFI_HANDLE ParentHandle;
    EFI_SYSTEM_TABLE* SystemTable;
    EFI_HANDLE DeviceHandle;
    const EFI_DEVICE_PATH_PROTOCOL* FilePath;
    void* Reserved;
    UINT32 LoadOptionsSize;
    void* LoadOptions;
    void* ImageBase;
    UINT64 ImageSize;
    UINT32 ImageCodeType;
    UINT32 ImageDataType;
    EFI_STATUS(EFIAPI* Unload)(EFI_HANDLE image);
};
static_assert(sizeof(EFI_LOADED_IMAGE_PROTOCOL) == 96);
