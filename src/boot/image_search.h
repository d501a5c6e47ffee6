// From the path of a boot option to a loaded image, by way of the short forms that such a path may have.
#pragma once

#include "uefi/device_path.h"

constexpr StringView DEFAULT_BOOT_FILE = u"\\EFI\\BOOT\\BOOTX64.EFI";

// A path that names a device and no file stands for that device's default boot file.
Result<EFI_HANDLE> LoadBootImage(const DevicePath& path);

// Completes a path that begins with a partition's hard-drive node. EFI_NOT_FOUND when no disk has that partition.
Result<DevicePath> ExpandShortFormDevicePath(const DevicePath& path);

// For a path that begins with a USB class or WWID node: the first file system of a matching device whose default boot
// file loads, or nullptr.
EFI_HANDLE BootUsbClassDevicePath(const DevicePath& path);
