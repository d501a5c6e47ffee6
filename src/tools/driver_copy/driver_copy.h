// The tool that copies the driver folder of the support CD to a USB disk, for other drivers to start.
#pragma once

#include "uefi/status.h"

// A handler of HOOK_ENTER_SETUP. It installs DriverCopyProtocol unless that is there already.
EFI_STATUS InstallDriverCopyProtocol();
