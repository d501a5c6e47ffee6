// The settings that the tiles show and change. They are the values being edited: the advanced pages see a change at
// once, and it reaches NVRAM only when the user saves.
#pragma once

#include "protocols/setup_variable.h"

// A variable of the board's own drivers, beside `Setup` and under its GUID.
struct BoardVariable {
    StringView Name;
    UINTN Size = 0;
};

// Where the board keeps the settings that easy mode shows beside those of `Setup`. The board fills it in when the
// driver starts (board/board_profile.cpp); while it names no variable, there is no RAID mode and no memory profile.
struct EasyBoardVariables {
    BoardVariable PlatformConfig;
    SetupField<UINT8> RaidMode{0};
    BoardVariable MemoryData;
    // Nonzero where a module has the first profile; the next byte is for the second.
    SetupField<UINT8> ProfilePresent{0};
};

inline constinit EasyBoardVariables gEasyBoardVariables;

Result<UINT8> GetEditedSetupByte(SetupField<UINT8> field);
EFI_STATUS SetEditedSetupByte(SetupField<UINT8> field, UINT8 value);

// 0 is off and 1 is on.
Result<UINT8> GetStorageRaidMode();
EFI_STATUS SetStorageRaidMode(UINT8 mode);

bool HasMemoryProfiles();
// 0 to 2. A second profile without a first counts as none.
int GetMemoryProfileCount();
// 0 is automatic, and the answer when `Setup` cannot be read.
UINT8 GetMemoryProfileSelection();

// Rewrites the memory's clocks and timings in `Setup` for the profile that is selected there.
void ApplyXmpProfile();
