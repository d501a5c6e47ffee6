// A variable behind a formset, as the builder describes it to the formset's driver.
#pragma once

#include "uefi/types.h"

struct FormVariable {
    StringView Name;
    EFI_GUID Guid;
    UINT16 Size;
    UINT32 Attributes;
    bool ReadOnly; // someone else's state, which the forms only show or test
    bool Seeded;   // created at the first boot
    Bytes Default; // empty for all zero
};
