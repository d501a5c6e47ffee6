// The flash updater that a ROM image carries for itself.
#pragma once

#include "uefi/result.h"

// Loads it without starting it, from the image's main volume or the one nested in that. The image must have passed the
// platform's check, and must stay allocated: the firmware keeps pointers into it. Its bytes end up as they were.
Result<EFI_HANDLE> LoadImageUpdater(MutableBytes image);
