// Reads and writes a setup variable where it really lives: in a UEFI variable, or with the driver that owns it.
#pragma once

#include "uefi/memory.h"

// The whole stored value, never empty.
Result<Buffer<>> GetVariableByIndex(UINT32 index);

// A read-only variable is passed over with success.
EFI_STATUS WriteStoredValue(UINT32 index, Bytes value);
// The same, and then the current value becomes what storage holds.
EFI_STATUS SetVariableByIndex(UINT32 index, Bytes value);
