// One round of trying to boot: BootNext, the options of BootOrder, and what the boot-flow request falls back on.
#pragma once

#include "uefi/status.h"

#include <optional>

// Gives nothing when setup is to be entered. In first-option-only mode it gives the hand-shake's result instead, which
// is `status` when the platform is left to boot BootNext.
std::optional<EFI_STATUS> AttemptBoot(EFI_STATUS status);
