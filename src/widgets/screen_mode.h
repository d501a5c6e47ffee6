// Which of setup's two faces is up, for the dialogs that dress to match.
#pragma once

#include "core/post_state.h"

// Easy mode is chosen. It is on the screen only once setup runs.
inline bool gEasyModeActive = false;

inline bool IsEasyModeShown() {
    return gPostStatus == POST_STATUS_SETUP && gEasyModeActive;
}
