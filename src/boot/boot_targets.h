// The things that can be booted. Each of these returns when what it started does, or when nothing could be started.
#pragma once

#include "boot/boot_list.h"

// `remainingOrder` is BootOrder from this option's own entry on, so that a legacy BIOS can try the later groups too.
// It is empty when the option does not come from BootOrder.
EFI_STATUS BootOptionByNumber(UINT16 number, std::span<const UINT16> remainingOrder = {});

// What the user chose in a menu.
EFI_STATUS BootListItem(UINT16 index, ListItems items);

// These two try one firmware volume, or file system, after the other until a start succeeds. EFI_UNSUPPORTED when
// there is none to try.
EFI_STATUS BootFvFile(const EFI_GUID& file);
EFI_STATUS BootFileFromAnyDevice(StringView path);
