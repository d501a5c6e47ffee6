// The drives of the machine, for the board's components that list them.
#pragma once

#include "uefi/device_path.h"

struct Drive {
    EFI_HANDLE Handle;
    DevicePath Path;
    // Empty unless it is an ATA or ATAPI drive.
    String Model;
    bool IsOptical;
};

// Whole drives, not their partitions.
std::vector<Drive> FindDrives();
