// The names under which legacy devices are shown.
#pragma once

#include "boot/bbs_table.h"

constexpr UINTN MAX_BBS_NAME_LENGTH = 50;

// The BIOS's description of the device with its port or the kind of its controller in front; without a description, how
// it is attached and its type. `index` must be in the table.
String FormatBbsDeviceText(const BbsTable& table, UINT16 index);

// How a device is attached, by the last node of its path that has a text. Empty if none has.
String DevicePathDisplayText(const DevicePath& path, bool isSataDrive);
