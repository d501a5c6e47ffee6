// The Boot#### options that the platform keeps by itself: one for each file system with a default loader.
#pragma once

#include "uefi/status.h"

// Adds options for new devices to BootOrder and drops those whose device is gone. The user's order, and options that
// someone else made, stay as they are. With the board setting "boot_options" at 0 the platform offers none.
EFI_STATUS RefreshBootOptions();
