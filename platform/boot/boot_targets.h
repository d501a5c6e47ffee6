// What the machine could boot from, as it is equipped now.
#pragma once

#include "uefi/device_path.h"

struct BootTarget {
    String Description;
    DevicePath Path;
    bool IsShell = false;
};

// Fixed disks first, then removable ones, then the built-in shell.
std::vector<BootTarget> FindBootTargets();

// Whether a path has the form of a target's: it leads to a whole file system or into the firmware, not to a disk's
// file.
bool IsBootTargetPath(const DevicePath& path);
