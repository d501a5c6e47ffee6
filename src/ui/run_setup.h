// A stay in setup, from loading the forms to the last action.
#pragma once

#include "uefi/status.h"

// Of the variable of the setup passwords. LoadSetupState completes a shorter one.
constexpr UINTN PASSWORD_RECORD_SIZE = 65;

// Does not return if a command has asked for a reset.
EFI_STATUS RunSetup();

// Builds the form database and the caches of values. ShutDownBrowser frees them.
EFI_STATUS LoadSetupState();

// Tells other drivers, and on the first call the board's hooks, that the user is entering setup.
void NotifyEnteringSetup();
