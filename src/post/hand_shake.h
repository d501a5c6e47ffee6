// The rest of the machine's life, from the moment at which the platform is ready to boot: the wait for hot keys, the
// password, setup, the boot options, and setup again when none of them keeps the machine.
#pragma once

#include "uefi/status.h"

// It returns only in first-option-only mode, and when it is called from inside itself, which enters setup.
EFI_STATUS EFIAPI HandShake();
