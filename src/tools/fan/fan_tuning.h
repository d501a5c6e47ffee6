// The fan tuning tool, as the rest of the driver sees it.
#pragma once

#include "uefi/status.h"

// Runs the screen until the user leaves it. What was applied is then in the browser's unsaved copy of `Setup`. It does
// not open without a running setup (EFI_NOT_READY), without fans (EFI_NOT_FOUND), or when `Setup` cannot be read.
EFI_STATUS RunFanTuningScreen();

// Unless there is one already.
EFI_STATUS InstallFanTuningProtocol();
