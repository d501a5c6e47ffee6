// The two handlers of HOOK_SETUP_CUSTOMIZE that offer UserProfileProtocol.
#pragma once

#include "uefi/status.h"

// With the members for the slots alone, and only where no other driver has installed the protocol.
EFI_STATUS InstallUserProfileProtocol();
// Gives the installed protocol, whoever's it is, its members for files.
EFI_STATUS RegisterProfileDiskFunctions();
