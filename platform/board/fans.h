// The board's four fan headers, and the row of its forms that opens the fan tuning screen.
#pragma once

#include "uefi/status.h"

// The setting "fans" lowers the number of fans that the tuning screen is given.
EFI_STATUS InstallFanInfo();
