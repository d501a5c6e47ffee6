// Takes one current value to storage, in the form in which storage keeps it.
#pragma once

#include "uefi/status.h"

// An order loses its disabled markers on the way: the options' active bits and the disabled legacy devices are written
// with it. Fails only when a value is lost, so not for an empty entry, nor when storage already holds what it refuses.
EFI_STATUS SaveCurrentValue(UINT32 index);
// The same for a save of everything: a driver's variable is routed back only when it was edited.
EFI_STATUS SaveEditedValue(UINT32 index);

// For a run of writes that goes on after a failure.
constexpr EFI_STATUS FirstError(EFI_STATUS earlier, EFI_STATUS later) {
    return IsError(earlier) ? earlier : later;
}
