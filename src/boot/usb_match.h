// The two kinds of path node that name a USB device by what it is, not by where it is plugged in.
#pragma once

#include "uefi/device_path.h"

// The USB I/O handles that a class or WWID node stands for; none for any other node.
std::vector<EFI_HANDLE> FindUsbDevices(const DevicePathNode& node);
