// The screen that the update runs on outside setup, its notices, and the progress window that the flash engine drives.
#pragma once

#include "protocols/flash_utility.h"

// Takes the logo down and keeps a graphical screen up while it lives. Without graphics the update goes on unseen.
class FlashScreen {
public:
    FlashScreen();
    FlashScreen(const FlashScreen&) = delete;
    FlashScreen& operator=(const FlashScreen&) = delete;
    ~FlashScreen();
};

// A box with an Ok button, in place of the progress window.
void ShowFlashNotice(EFI_STRING_ID text);

EFI_STATUS EFIAPI OpenFlashProgress(const CHAR16* title, const CHAR16* text, FlashProgressMode mode);
// Does nothing while no window is open.
void EFIAPI UpdateFlashProgress(UINT32 percent);
