// A driver's report on the devices that it manages, and its means to repair them.
#pragma once

#include "uefi/status.h"

enum EFI_DRIVER_HEALTH_STATUS : UINT32 {
    EfiDriverHealthStatusHealthy,
    EfiDriverHealthStatusRepairRequired,
    EfiDriverHealthStatusConfigurationRequired,
    EfiDriverHealthStatusFailed,
    EfiDriverHealthStatusReconnectRequired,
    EfiDriverHealthStatusRebootRequired,
};

// A list of these ends with one that has no handle.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
    EFI_HII_HANDLE HiiHandle;
    EFI_STRING_ID StringId;
    UINT64 MessageCode;
};

using EFI_DRIVER_HEALTH_REPAIR_NOTIFY = EFI_STATUS(EFIAPI*)(UINTN value, UINTN limit);

struct EFI_DRIVER_HEALTH_PROTOCOL {
    static constexpr EFI_GUID Guid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

    EFI_STATUS(EFIAPI* GetHealthStatus)(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                                        EFI_DRIVER_HEALTH_STATUS* status, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                        EFI_HII_HANDLE* form);
    EFI_STATUS(EFIAPI* Repair)(EFI_DRIVER_HEALTH_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                               EFI_DRIVER_HEALTH_REPAIR_NOTIFY notify);
};
