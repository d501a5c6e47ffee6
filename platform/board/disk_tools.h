// The rows of the Tool tab that start the driver's user profiles and its driver copy.
#pragma once

#include "uefi/status.h"

// The board's log gets "profile: <status>" and "driver copy: <status>" when a tool has returned.
EFI_STATUS InstallProfileRows();
EFI_STATUS InstallDriverCopyRow();
