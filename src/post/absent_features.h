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

// Boxes
inline Result<UINT8> ShowMessageByText(StringView /*title*/, StringView /*message*/, UINT8 /*type*/) {
    return EFI_UNSUPPORTED;
}
inline EFI_STATUS ShowTimedMessage(StringView /*title*/, StringView /*message*/, UINTN /*seconds*/,
                                   EFI_EVENT* /*timer*/) {
    return EFI_UNSUPPORTED;
}
inline EFI_STATUS RunPopupChoiceMenu(EFI_HII_HANDLE /*strings*/, EFI_STRING_ID /*title*/,
                                     const PopupMenuItem* /*items*/, UINT16 /*count*/, UINT16& /*selection*/) {
    return EFI_UNSUPPORTED;
}
inline EFI_STATUS RunMessageBoxEx(const CHAR16* /*title*/, const CHAR16* /*message*/, const CHAR16* /*helpLine*/,
                                  UINT32 /*style*/, UINT8 /*type*/, const UINT16* /*legend*/, UINT16 /*legendCount*/,
                                  const MessageBoxHotKey* /*hotKeys*/, UINT16 /*hotKeyCount*/, UINT8* /*result*/,
                                  MessageBoxHotKey* /*keyPressed*/) {
    return EFI_UNSUPPORTED;
}
inline EFI_STATUS RunProgressBox(UINT8 /*operation*/, const CHAR16* /*title*/, const CHAR16* /*message*/,
                                 const CHAR16* /*helpLine*/, UINTN /*percent*/, void** /*handle*/,
                                 MessageBoxHotKey* /*keyPressed*/) {
    return EFI_UNSUPPORTED;
}
