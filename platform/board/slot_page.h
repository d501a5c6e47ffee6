// The rows of the "Boot Manager" page: each shows a boot-device slot and has the setup driver edit it.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallSlotPage();
