// The questions that the user may mark as favourites. The board produces it; the driver only reads it.
#pragma once

#include "uefi/types.h"

inline constexpr EFI_GUID FavoriteKeyTableProtocolGuid = "AA3BC80D-6D2D-4607-A2C6-8516256CD1E4"_guid;

struct FavoriteKey {
    EFI_STRING_ID Key; // the question's prompt; 0 matches nothing
    UINT16 Index;      // what `SetupFavorite` stores for it
};
static_assert(sizeof(FavoriteKey) == 4);

struct FavoriteKeyTableProtocol {
    const FavoriteKey* Keys;
    UINT64 Count;
};
static_assert(sizeof(FavoriteKeyTableProtocol) == 16);
