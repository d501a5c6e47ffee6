// What the processor's brand string tells.
#pragma once

#include "uefi/types.h"

// From CPUID, without leading blanks.
std::string ReadCpuBrand();

// The rated speed that the brand names, in 100 MHz; 0 when it names none.
UINT32 GetNominalCpuRatio(std::string_view brand = ReadCpuBrand());
