// A modal list of captions to choose from, or a notice when there are none.
#pragma once

#include "protocols/post_manager.h"
#include "widgets/popup_list.h"

// Returns the index of the chosen row, starting on that of `initial`. EFI_ABORTED if the user cancels. Like a message
// box it needs no graphic screen to be up.
Result<int> RunPopupChoiceMenu(DialogLook look, StringView title, std::vector<PopupListRow> rows, int initial = 0);

// The same for the items of another driver. `index` changes only with a choice.
EFI_STATUS RunPopupChoiceMenu(DialogLook look, EFI_HII_HANDLE strings, EFI_STRING_ID titleId,
                              std::span<const PopupMenuItem> items, UINT16& index);
