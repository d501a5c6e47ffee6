// The board's page of boot-device slots, which are named shortcuts to boot devices. The board installs the record, and
// the setup driver fills it in. Optional: without it no slot is offered at power-on.
#pragma once

#include "uefi/status.h"

constexpr UINT8 BOOT_DEVICE_SLOT_COUNT = 8;

// How a slot knows its device, which also chooses the picture on its card.
enum BootDeviceKind : UINT8 {
    DEVICE_KIND_ATA = 0, // by the serial number in its IDENTIFY data
    DEVICE_KIND_USB = 1, // by its serial number string
    DEVICE_KIND_OPTICAL = 2,
    DEVICE_KIND_UEFI = 3, // by the partition and the file of its boot option
    DEVICE_KIND_UNIDENTIFIED = 9,
};

struct BootDeviceSlotMirror {
    UINT8 ItemIndex;
    BootDeviceKind Kind;
    // Empty for an empty slot, and for one whose device is missing.
    CHAR16 Name[32];
    CHAR16 Description[32];
};
static_assert(sizeof(BootDeviceSlotMirror) == 130);

struct BootDeviceSlotProtocol {
    static constexpr EFI_GUID Guid = "0924B314-BA5D-4547-AC44-1FC99E035041"_guid;

    // The driver's, from the first entry into setup on: lets the user fill or change the slot, and updates its mirror.
    EFI_STATUS(EFIAPI* SelectDevice)(UINT8 slot);
    // The board's: the mirrors have been filled for setup.
    void(EFIAPI* MirrorsFilled)();
    BootDeviceSlotMirror Mirrors[BOOT_DEVICE_SLOT_COUNT];
};
static_assert(offsetof(BootDeviceSlotProtocol, Mirrors) == 16);
