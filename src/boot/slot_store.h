// The variables of the boot-device slots. A slot remembers its device by the path of its option or by the drive's
// serial number, so it outlasts changes of the boot order and of the legacy BIOS's table.
#pragma once

#include "protocols/boot_device_slot.h"
#include "uefi/memory.h"

// If the slot's device is present, gives it the slot's name and fills the mirror; else the mirror is emptied. Tells
// whether this is the default slot.
Result<bool> LoadBootDeviceSlot(UINT8 slot, BootDeviceSlotMirror& mirror);

// Succeeds when the slot's variable can be read.
EFI_STATUS FindBootDeviceSlot(UINT8 slot);

// `item` counts devices. An empty name empties the slot. Nothing changes unless the variable can be written.
EFI_STATUS AssignBootListItemToSlot(UINT16 item, StringView name, UINT8 slot, BootDeviceSlotMirror& mirror);

// Makes this slot the default and clears the mark of every other; the error of a slot that could not be cleared is
// returned, unless that slot has no variable.
EFI_STATUS SetDefaultBootDeviceSlot(UINT8 slot);
