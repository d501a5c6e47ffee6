// The window in which a profile is saved to a disk or loaded from one. These are members of UserProfileProtocol.
#pragma once

#include "uefi/status.h"

EFI_STATUS EFIAPI SaveProfileToDisk();
EFI_STATUS EFIAPI LoadProfileFromDisk();
