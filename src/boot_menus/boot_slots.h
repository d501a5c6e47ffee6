// The boot-device slots as the user meets them: edited on the board's page in setup, and offered at the end of POST.
#pragma once

#include "uefi/status.h"

// A handler of HOOK_ENTER_SETUP.
void PublishBootDeviceSlots();

// A handler of HOOK_POST_COMPLETE. It returns if nothing is booted, or when the boot does.
EFI_STATUS OfferBootDeviceSlots();
