// Tells the legacy BIOS, through the priorities in its table, in which order to try its devices.
#pragma once

#include "boot/boot_option.h"

// Before any boot by number: the enabled devices of the groups in `remainingOrder`, or else of the option itself.
void RebuildLegacyGroups(const BootOption& option, std::span<const UINT16> remainingOrder);

// For a choice in a menu: that device, which is a position in the group's Devices, or else the whole group as setup has
// edited it; then the other enabled devices of all groups. EFI_UNSUPPORTED when the choice has no enabled device.
EFI_STATUS PrepareLegacyBoot(const BootOption& group, std::optional<UINTN> device);
