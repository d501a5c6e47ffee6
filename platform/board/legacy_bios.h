// A stand-in for a legacy BIOS, present when the setting "legacy_bios" is 1. It lists the machine's drives and keeps a
// boot option and an entry of LegacyDevOrder for each type of them. It cannot start anything: a legacy boot only logs
// the devices in the order of their priorities, as "legacy boot: 2 1", and fails.
#pragma once

#include "uefi/status.h"

EFI_STATUS InstallLegacyBios();
