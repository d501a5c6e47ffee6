// Which variables a profile holds, and how they get from the values being edited into its blob and back. Passwords
// never do.
#pragma once

#include "uefi/memory.h"

Result<Buffer<>> SerializeProfileBlob();

// Changes the values being edited, not storage, tells the drivers of it, and makes leaving setup reset the machine.
// EFI_NOT_FOUND, with nothing changed, unless the blob has a value of the right length for every variable.
EFI_STATUS RestoreProfileBlob(Bytes blob);
