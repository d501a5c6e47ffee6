// What POST asks of features that this build lacks. Each answers as it would on a board without that feature.
#pragma once

#include "core/text_width.h"
#include "protocols/post_manager.h"

struct BootFlowRecord;

// Setup. Entering it only waits for a key.
EFI_STATUS RunSetup();
inline EFI_STATUS LoadSetupState() {
    return EFI_UNSUPPORTED;
}

// Hot keys. Only Delete and F2 are known.
void PollPostKeys();

// The power-on screen
inline bool IsPostScreenInitialized() {
    return false;
}
inline void InitPostScreen() {}
inline void ShowPostPrompts() {}
inline void FormatVersionStrings() {}
inline void ClearLogoScreen() {}
inline void RedrawPostScreen() {}
inline void BltImageToScreen(const RenderedString& /*image*/, UINT32 /*placement*/, UINTN /*x*/, UINTN /*y*/) {}

// Passwords
inline bool IsAnyPasswordInstalled() {
    return false;
}
inline void CheckPasswordWithUsbKey(bool /*enteringSetup*/) {}

// The boot menu
inline EFI_STATUS ShowBootNowMenu(const BootFlowRecord& /*record*/) {
    return EFI_SUCCESS;
}
