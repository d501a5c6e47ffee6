// The tab "My Favorite" on every advanced page, and the star on it that marks the question with the focus.
#pragma once

#include "uefi/status.h"
#include "widgets/action.h"

void DrawFavoriteButtons();
EFI_STATUS HandleFavoriteButtonsAction(ActionRecord& action);
