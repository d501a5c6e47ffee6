// Lets the simulated board leave hand-off blocks, as the early phase of a real one would.
#pragma once

#include "uefi/status.h"

// Only drivers that start later see it.
EFI_STATUS AddGuidHob(const EFI_GUID& guid, Bytes data);
