// The questions that the user may mark as favourites. The board produces it; the driver only reads it.
#pragma once

#include "uefi/types.h"

struct FavoriteKey {
    EFI_STRING_ID Key; // the question's prompt; 0 matches nothing
    UINT16 Index;      // what `SetupFavorite` stores for it
};
static_assert(sizeof(FavoriteKey) == 4);

struct FavoriteKeyTableProtocol {
    static constexpr EFI_GUID Guid = "AA3BC80D-6D2D-4607-A2C6-8516256CD1E4"_guid;

    const FavoriteKey* Keys;
    UINT64 Count;
};
static_assert(sizeof(FavoriteKeyTableProtocol) == 16);
