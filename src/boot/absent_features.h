// What booting asks of features that this build lacks. Each answers as it would on a board without that feature.
#pragma once

#include "boot/boot_option.h"

// The order of legacy devices
inline void RebuildLegacyGroupDevices() {}
inline void RebuildLegacyGroups(const BootOption& /*option*/, std::span<const UINT16> /*remainingOrder*/) {}
// `device` is a position in the group's Devices; without one the whole group is meant.
inline EFI_STATUS PrepareLegacyBoot(const BootOption& /*group*/, std::optional<UINTN> /*device*/) {
    return EFI_NOT_FOUND;
}
inline String GetLegacyDevOrderName(const BootOption& group) {
    return group.Description;
}

// Driver health
inline EFI_STATUS RepairController(const DevicePath& /*path*/) {
    return EFI_UNSUPPORTED;
}
