// Lends drivers the browser's unsaved values: the BrowserCallback member of the Form Browser 2 protocol.
#pragma once

#include "uefi/standard_protocols/form_browser.h"

// While this is false, drivers may read the values but not change them.
extern bool gBrowserDataWritable;

// Serves only inside a call to a driver, or while gBrowserCallbackAllowed is set. Without a GUID it serves the variable
// of the question whose callback runs. An update reaches the cache alone, and either whole or not at all.
EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL* self, UINTN* resultsSize, CHAR16* results,
                                  BOOLEAN retrieve, const EFI_GUID* variableGuid, const CHAR16* variableName);
