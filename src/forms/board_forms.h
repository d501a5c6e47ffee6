// The forms of the board's own setup formset that the engine treats apart. The board fills it in when the driver
// starts (board/board_profile.cpp); without it the root page has no entries.
#pragma once

#include "uefi/types.h"

#include <span>

struct BoardForms {
    // Each gets an entry on the root page and has no parent.
    std::span<const UINT16> RootForms;
};

inline constinit BoardForms gBoardForms;
