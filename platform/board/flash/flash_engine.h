// The engine behind the firmware update: it checks an image's signature and writes the flash part.
// Setting: "flash_fails", non-zero to make every write fail before it starts.
#pragma once

#include "uefi/status.h"

// Installs nothing on a machine without a flash part.
EFI_STATUS InstallFlashEngine();
