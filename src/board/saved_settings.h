// The variables that follow each save.
#pragma once

#include "uefi/status.h"

EFI_STATUS MirrorEpVariable();
EFI_STATUS CountSetupSaves();
