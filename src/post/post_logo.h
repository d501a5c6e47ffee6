// The pictures of a quiet boot.
#pragma once

#include "uefi/status.h"

// The default of HOOK_DRAW_POST_LOGO: the usual logo and the badges, all published to the operating system.
void DrawPostLogo();

// The section of the logo file. The bottom picture is the next.
enum LogoVariant : UINTN { LOGO_USUAL = 0, LOGO_SIMPLIFIED_CHINESE = 2, LOGO_MEMORY_PROFILE = 4 };

// The given logo, else the usual one, which alone is published; then the badges or the bottom picture of that logo.
void DrawLogoVariant(LogoVariant variant);

// For HOOK_BEFORE_UEFI_BOOT: takes the bottom picture away.
EFI_STATUS RestoreUnderBottomLogo();
