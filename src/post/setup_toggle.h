// The board's hidden switch: Ctrl+Shift+F4 flips it, and saving in setup stores it in `Setup`.
#pragma once

#include "uefi/status.h"

// For HOOK_POST_MESSAGES.
void RegisterSetupToggleKey();
// For HOOK_CHANGES_SAVED.
EFI_STATUS StoreSetupToggleFlag();
