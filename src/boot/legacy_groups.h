// A legacy boot option stands for all devices of one type. LegacyDevOrder has an entry for each such group, with its
// devices in the user's order. Without a legacy BIOS the groups have no devices and nothing is written.
#pragma once

#include "boot/boot_option.h"

// Puts the stored entries into the sequence of BootOrder, drops the groups that have none from BootOrder, and gives the
// others their Devices. A malformed entry leaves everything as it is.
void RebuildLegacyGroupDevices();

// Makes the current LegacyDevOrder the default one, laid out in the sequence of the stored BootOrder.
void ApplyDefaultLegacyDevOrder(Bytes defaultOrder);

// The name of the group's first device, in the order as setup has edited it.
String GetLegacyDevOrderName(const BootOption& group);
