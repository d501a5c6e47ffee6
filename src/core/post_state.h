// The phase that the driver is in, and the few flags by which POST, setup and booting steer each other.
#pragma once

#include "uefi/types.h"

// In order of time; other drivers read the number.
enum PostStatus : UINT64 {
    POST_STATUS_START,
    POST_STATUS_TEXT_SCREEN,
    POST_STATUS_LOGO,
    POST_STATUS_BOOT_FLOW,
    POST_STATUS_ENTER_SETUP,
    POST_STATUS_SETUP,
    POST_STATUS_BOOT_MENU,
    POST_STATUS_BOOTING,
};

inline PostStatus gPostStatus = POST_STATUS_START;

// 1 while the outermost hand-shake runs.
inline UINTN gHandShakeDepth = 0;
// Enter setup at the next decision point. Timers set it.
inline volatile bool gEnterSetupFlag = false;
// The boot-flow request keeps the machine in setup: no timeout, and setup starts again after every exit.
inline bool gStayInSetup = false;
inline bool gSetupFromHandShake = false;
// Cleared while setup owns the screen.
inline bool gPostScreenActive = true;
inline bool gLogoScreenShown = false;
