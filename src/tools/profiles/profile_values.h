// Which variables a profile holds, and how they get from the values being edited into its blob and back. Passwords
// never do.
#pragma once

#include "uefi/memory.h"

#include <span>

struct ProfileVariable {
    StringView Name;
    EFI_GUID Guid;
};

// The variables that a profile may hold. The board fills it in when the driver starts (board/board_profile.cpp).
struct ProfileVariables {
    // A blob holds no names, so stored profiles rely on this order.
    std::span<const ProfileVariable> Table;
};

inline constinit ProfileVariables gProfileVariables;

Result<Buffer<>> SerializeProfileBlob();

// Changes the values being edited, not storage, tells the drivers of it, and makes leaving setup reset the machine.
// EFI_NOT_FOUND, with nothing changed, unless the blob has a value of the right length for every variable.
EFI_STATUS RestoreProfileBlob(Bytes blob);
