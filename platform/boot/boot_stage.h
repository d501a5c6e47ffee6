// The boot stage, which the firmware core enters once it has started every driver.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallBootStage();
