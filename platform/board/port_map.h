// The board's disk ports: the six of the emulator's SATA controller, and an M.2 socket that holds the first NVMe drive.
// With the setting "m2_sata" at 1 the socket reports a SATA drive.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallSataPortMap();
