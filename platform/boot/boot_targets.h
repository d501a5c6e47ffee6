// What the machine could boot from, as it is equipped now.
#pragma once

#include "uefi/device_path.h"

constexpr StringView DEFAULT_LOADER = u"\\EFI\\BOOT\\BOOTX64.EFI";

struct BootTarget {
    String Description;
    DevicePath Path;
};

// Of a file in the same firmware volume as this driver.
Result<DevicePath> BuiltInApplicationPath(const EFI_GUID& file);

// Fixed disks first, then removable ones. The built-in shell is none: whoever may boot could start it, and it can
// rewrite any variable. Setup starts it for the administrator.
std::vector<BootTarget> FindBootTargets();

// Whether a path has the form of a target's: it leads to a whole file system or into the firmware, not to a disk's
// file.
bool IsBootTargetPath(const DevicePath& path);
