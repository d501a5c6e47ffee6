// What easy mode needs of the board's one-step overclocking.
#pragma once

#include "uefi/types.h"

bool IsCpuQuickOcSupported();
// As the user has edited it so far; 0 when it cannot be read.
UINT8 GetCpuQuickOcSetting();
// Tells the board's forms that the setting has changed, so that they apply the preset or take it back.
void RunLoadOptimizedCpuOc();
