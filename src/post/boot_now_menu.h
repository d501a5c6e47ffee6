// What the boot menu key leads to: the menu, the boot of its choice, and the menu again whenever that boot returns.
#pragma once

#include "uefi/status.h"

struct BootFlowRecord;

// Returns when nothing is chosen or setup is asked for.
EFI_STATUS ShowBootNowMenu(const BootFlowRecord& record);
