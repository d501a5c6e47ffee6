// Knows which bytes of the setup variables are passwords, so that defaults can pass them by.
#pragma once

#include "uefi/types.h"

#include <vector>

// The password variable holds two passwords of 16 characters and then the quiet-boot flag.
constexpr UINTN PASSWORDS_SIZE = 64;
constexpr UINTN QUIET_BOOT_OFFSET = PASSWORDS_SIZE;

class PasswordSlices {
public:
    // The two setup passwords, the second password variable, and every password question of the form database.
    PasswordSlices();

    // Gives one value of a variable the passwords of another; what `source` lacks becomes zeros.
    void CopyInto(UINT32 index, MutableBytes target, Bytes source) const;

private:
    struct Slice {
        UINT32 VariableIndex;
        UINTN Offset;
        UINTN Width;
    };

    std::vector<Slice> Slices;
};
