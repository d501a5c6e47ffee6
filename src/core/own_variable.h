// Variables that only the firmware writes, with boot-service access alone. The operating system can make only copies
// with runtime access, and code before it may leave one that lasts across resets: such a copy would refuse the
// firmware's own write, and a reader could take it for the firmware's value.
#pragma once

#include "uefi/variable.h"

// The firmware's own copy. Any other is deleted, with a warning, and counts as absent (EFI_NOT_FOUND).
Result<Buffer<>> ReadOwnVariable(StringView name, const EFI_GUID& guid);
