// What tells a legacy device from all others, wherever it is plugged in.
#pragma once

#include "boot/boot_option.h"
#include "uefi/standard_protocols/legacy_bios.h"

struct DeviceIdentity {
    BootDeviceKind Kind = DEVICE_KIND_UNIDENTIFIED;
    DeviceIdentifier Identifier{};
};

DeviceIdentity GetDeviceIdentifier(const BBS_TABLE& entry);
