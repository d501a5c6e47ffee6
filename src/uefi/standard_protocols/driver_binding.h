// How the firmware offers controllers to a device driver.
#pragma once

#include "uefi/standard_protocols/device_path.h"
#include "uefi/status.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
    static constexpr EFI_GUID Guid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

    EFI_STATUS(EFIAPI* Supported)(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE controller,
                                  const EFI_DEVICE_PATH_PROTOCOL* remainingPath);
    EFI_STATUS(EFIAPI* Start)(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE controller,
                              const EFI_DEVICE_PATH_PROTOCOL* remainingPath);
    EFI_STATUS(EFIAPI* Stop)(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE controller, UINTN childCount,
                             EFI_HANDLE* children);
    UINT32 Version;
    EFI_HANDLE ImageHandle;
    EFI_HANDLE DriverBindingHandle;
};
