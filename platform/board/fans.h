// The board's four fan headers, and the row of its forms that opens the fan tuning screen.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallFanInfo();
