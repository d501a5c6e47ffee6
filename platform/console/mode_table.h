// The record of text-mode resolutions that the setup driver looks for when `Setup` asks for a Full HD screen.
#pragma once

#include "uefi/status.h"

// Unless `Setup` asks for that, nothing. Else a console on a handle of its own passes every call on to the firmware's
// console and tells, for each of its modes, the smallest resolution of the display that holds the whole grid.
EFI_STATUS PublishTextModeTable();
