// Which of setup's two faces is up, and so the look of the dialogs that open over it.
#pragma once

#include "core/post_state.h"
#include "widgets/dialog_look.h"

// Easy mode is chosen. It is on the screen only once setup runs.
inline bool gEasyModeActive = false;

inline bool IsEasyModeShown() {
    return gPostStatus == POST_STATUS_SETUP && gEasyModeActive;
}

// For a dialog that opens now: the dashboard's look while it is on the screen, else the advanced one.
inline DialogLook CurrentDialogLook() {
    return IsEasyModeShown() ? DialogLook::Easy : DialogLook::Advanced;
}
