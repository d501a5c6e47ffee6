// Profiles in NVRAM: each slot is two variables, a name and a blob. These are members of UserProfileProtocol.
#pragma once

#include "uefi/status.h"

EFI_STATUS EFIAPI SaveProfileSlot(UINTN slot);
EFI_STATUS EFIAPI LoadProfileSlot(UINTN slot);
