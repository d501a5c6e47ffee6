// The one bubble of the setup screen that tells something in passing, at the foot of the help pane. It fades out after
// a few seconds unless the pointer rests on it. The page draws it last and offers it every action.
#pragma once

#include "uefi/result.h"
#include "widgets/action.h"

void ShowHelpTip(StringView text);

// EFI_UNSUPPORTED while there is nothing to show.
EFI_STATUS DrawHelpTip();
// EFI_SUCCESS when its look has changed, so that it and what lies under it are to be drawn again. It consumes nothing,
// and never answers a key so.
EFI_STATUS HelpTipHandleAction(const ActionRecord& action);
