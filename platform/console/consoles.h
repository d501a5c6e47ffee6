// Attaches the display and the keyboards to the firmware's console.
#pragma once

#include "uefi/status.h"

// Puts the input protocols, the extended key input among them, on the output handle and makes that the handle of both:
// the setup driver expects one console handle.
EFI_STATUS JoinConsoleHandles();

// Makes every USB keyboard that is connected from now on a part of the console.
EFI_STATUS NameKeyboards();

// Makes the display adapter, which must be connected, the text console, and publishes its monitor's EDID.
EFI_STATUS ConnectDisplay();
