// The pictures of a quiet boot.
#pragma once

#include "uefi/status.h"

// The default of HOOK_DRAW_POST_LOGO: the usual logo and the badges, all published to the operating system.
void DrawPostLogo();

// The board's handler of that hook: the logo that suits the machine, which alone is published, and then the badges or
// the bottom picture.
void DrawBoardLogo();

// For HOOK_BEFORE_UEFI_BOOT: takes the bottom picture away.
EFI_STATUS RestoreUnderBottomLogo();
