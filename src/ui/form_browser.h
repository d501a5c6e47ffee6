// The Form Browser 2 protocol, of which a machine has exactly one instance: ours.
#pragma once

#include "uefi/standard_protocols/form_browser.h"

// A link has led out of the forms of the running SendForm call, which then ends with EFI_NOT_FOUND.
inline bool gSendFormRefExit = false;

// Installs the protocol on `handle` in place of any other driver's, which comes back if start-up fails after all.
EFI_STATUS InstallFormBrowser(EFI_HANDLE& handle);
