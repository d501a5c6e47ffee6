// The volumes that carry a file system, under names that a user can tell apart.
#pragma once

#include "uefi/types.h"

#include <vector>

struct VolumeEntry {
    EFI_HANDLE Handle = nullptr;
    String Name;
    bool IsUsb = false;
};

// In the firmware's order.
std::vector<VolumeEntry> ListFileSystems(bool writableOnly);

// The disk that a partition lies on; any other volume, and a partition without a disk, is its own.
EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE volume);
// "<disk> (Partition <number>)", with the number 0 for a whole disk.
String GetVolumeDisplayName(EFI_HANDLE volume);
// So is one that cannot be read.
bool IsVolumeReadOnly(EFI_HANDLE volume);
