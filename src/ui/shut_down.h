// The end of every stay in setup.
#pragma once

#include "uefi/status.h"

// Frees what entering setup built and hands back a clear console; the driver is then ready for the next entry. It
// returns the status that it is given.
EFI_STATUS ShutDownBrowser(EFI_STATUS status);
