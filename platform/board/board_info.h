// The board's identity, its processor, and its battery-backed tokens.
#pragma once

#include "uefi/status.h"

// Model and version come from a file of the firmware volume, so that an image can be given another version as it is.
EFI_STATUS InstallBoardInfo();

// Setting: "cpu_brand".
EFI_STATUS InstallCpuInfo();

// A token reads what was last written, or else its setting, such as "cmos_8230", or else 0. Writes are logged.
EFI_STATUS InstallCmosTokens();

EFI_STATUS InstallPostStateRecord();

// Only in an image with the badge file, each raw section of which is a placement, two margins and an image file.
EFI_STATUS InstallLogoBadging();
