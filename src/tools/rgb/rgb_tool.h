// The way into the RGB LED screen.
#pragma once

#include "uefi/status.h"

// For HOOK_ENTER_SETUP. It leaves an instance that exists already.
EFI_STATUS InstallRgbLedScreenProtocol();
