// The console control protocol. The text console draws into the same frame buffer in either mode, so that a loader
// started from the logo screen is seen; the mode only decides about the cursor and what is left on the screen.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallConsoleControl();
