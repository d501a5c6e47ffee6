// The board's drivers that take part in setup.
#pragma once

#include "uefi/status.h"

// Settings: "setup_values", the bytes that go into `Setup` with the defaults; "raid", those of `TVKRSTConfigData`.
EFI_STATUS InstallBoardSetup();

// Receives the driver's overclocking preset, and applies it for "Load Optimized CPU OC Setting".
EFI_STATUS InstallCpuOcPreset();

// Tells the forms what each key database holds, short of the board maker's keys, which the driver recognises after a
// discard or the defaults.
EFI_STATUS PublishKeyStates();
