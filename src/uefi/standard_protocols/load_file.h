// A boot device without a file system, such as a network card.
#pragma once

#include "uefi/standard_protocols/device_path.h"
#include "uefi/status.h"

struct EFI_LOAD_FILE_PROTOCOL {
    static constexpr EFI_GUID Guid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

    EFI_STATUS(EFIAPI* LoadFile)(EFI_LOAD_FILE_PROTOCOL* self, const EFI_DEVICE_PATH_PROTOCOL* path, BOOLEAN bootPolicy,
                                 UINTN* size, void* buffer);
};
