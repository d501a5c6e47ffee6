// Keeps the setup values that are being edited as a profile, in a numbered slot of NVRAM or in a file, and brings them
// back. The driver installs it when setup starts. No member takes the protocol as an argument, and each answers
// EFI_NOT_READY unless setup is running.
#pragma once

#include "uefi/status.h"

struct UserProfileProtocol {
    static constexpr EFI_GUID Guid = "ED3A6B78-28A0-40C9-9781-24A0B9A84104"_guid;

    // Asks for the profile's name; EFI_UNSUPPORTED if the user cancels. A failure is the caller's to show.
    EFI_STATUS(EFIAPI* SaveProfileSlot)(UINTN slot);
    // EFI_NOT_FOUND, and no message, for an empty slot and for a profile that does not fit the present variables.
    EFI_STATUS(EFIAPI* LoadProfileSlot)(UINTN slot);
    // These run a file dialog, and succeed whatever the user does in it.
    EFI_STATUS(EFIAPI* SaveProfileToDisk)();
    EFI_STATUS(EFIAPI* LoadProfileFromDisk)();
};
static_assert(sizeof(UserProfileProtocol) == 32 && offsetof(UserProfileProtocol, SaveProfileToDisk) == 16);
