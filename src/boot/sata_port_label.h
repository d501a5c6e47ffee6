// Finds what the board has printed beside the port that a drive is plugged into.
#pragma once

#include "uefi/result.h"

// Fails for a drive that the board's port map does not know or does not label.
Result<String> GetSataPortLabel(EFI_HANDLE disk);
