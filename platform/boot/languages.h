// The language variables, which the setup driver needs before it starts.
#pragma once

#include "uefi/status.h"

// Writes PlatformLangCodes, and PlatformLang on a first boot.
EFI_STATUS PublishLanguages();
