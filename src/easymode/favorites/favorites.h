// The questions that the user has marked for the page "My Favorite". The board lists those that may be marked; the
// marks are stored when setup saves, and a discard leaves them as they are.
#pragma once

#include "uefi/status.h"

constexpr UINT32 FAVORITES_PAGE = 3;

enum class FavoriteState : UINT8 { NotListed, Marked, Unmarked };

// Loads the marks now, or when the board's table arrives.
void InitFavorites();
// Leaves the stored marks alone if they were never loaded.
EFI_STATUS SaveFavorites();

// False while setup shows the forms of another driver's call, whose pages and string ids are not the board's.
bool AreFavoritesOffered();
bool IsFavoritesPageShown();

FavoriteState FavoriteStateOfFocusedQuestion();
// Marks or unmarks the question that has the focus, and says so.
void ToggleFavorite();
// Goes to the favourites, or from there back to where the user was.
void ToggleFavoritePage();
