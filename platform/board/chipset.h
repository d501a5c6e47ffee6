// The processor and the chipset that the driver expects, as far as it looks at them.
#pragma once

#include "uefi/status.h"

// CPUID gives the brand of CpuInfoProtocol. Settings: "overclocking_bins", 0 to 7; "temperature_target", in degrees.
EFI_STATUS InstallProcessor();

// PCI configuration space, the straps and the upper CMOS bank. Setting: "display_adapter", its bus, or 0 for none.
EFI_STATUS InstallChipset();
