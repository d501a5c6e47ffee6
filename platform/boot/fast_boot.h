// The platform's side of booting the first option only, which the board setting "fast_boot" asks for.
#pragma once

#include "uefi/status.h"

// Installs BootLaunchProtocol, and with that setting makes the request.
EFI_STATUS InstallFastBoot();
