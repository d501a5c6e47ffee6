// Looks for a graphics card in the board's slots.
#pragma once

#include "uefi/types.h"

// Those in the first slot that has any, also behind bridges. The processor's own graphics does not count.
UINT8 CountDisplayAdapters();
