// SHA-256 for the driver, computed by BearSSL.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallHashService();
