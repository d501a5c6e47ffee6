// The timings of the board's memory modules, and the row of the forms that opens the DRAM timing editor on them.
#pragma once

#include "uefi/status.h"

// Every module offers two standard sets and the board's memory profiles; the fifth set is empty. The settings
// "timing_set_0" to "timing_set_4", ten numbers with commas between them, replace a set.
EFI_STATUS InstallMemoryInfo();
