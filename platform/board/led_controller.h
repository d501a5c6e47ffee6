// The board's two zones of LEDs, and the row of the Tool tab that starts the screen for them.
#pragma once

#include "uefi/status.h"

// Settings: "led_effect", the code that both zones have on a new board; "led_fault", which is "read" or "defaults" for
// the member that is to fail.
EFI_STATUS InstallLedController();
