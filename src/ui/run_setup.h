// A stay in setup, from loading the forms to the last action.
#pragma once

#include "uefi/status.h"

// Does not return if a command has asked for a reset.
EFI_STATUS RunSetup();

// Builds the form database and the caches of values. ShutDownBrowser frees them.
EFI_STATUS LoadSetupState();

// Tells other drivers, and on the first call the board's hooks, that the user is entering setup.
void NotifyEnteringSetup();
