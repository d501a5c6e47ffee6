#include "tools/profiles/user_profiles.h"

#include "protocols/user_profile.h"
#include "tools/profiles/profile_file_dialog.h"
#include "tools/profiles/profile_slots.h"
#include "uefi/protocol.h"

namespace {

constinit UserProfileProtocol gUserProfiles{.SaveProfileSlot = SaveProfileSlot, .LoadProfileSlot = LoadProfileSlot};

} // namespace

EFI_STATUS InstallUserProfileProtocol() {
    return LocateProtocol<UserProfileProtocol>() ? EFI_SUCCESS : InstallOnNewHandle(gUserProfiles);
}

EFI_STATUS RegisterProfileDiskFunctions() {
    auto* profiles = TRY(LocateProtocol<UserProfileProtocol>());
    profiles->SaveProfileToDisk = SaveProfileToDisk;
    profiles->LoadProfileFromDisk = LoadProfileFromDisk;
    return EFI_SUCCESS;
}
