// Builds the standard and manufacturing defaults: the stored values, overlaid by the questions' defaults and then by
// the platform's default images.
#pragma once

#include "uefi/result.h"

class FormScreen;

// At every entry into setup, once the form database is built.
EFI_STATUS LoadDefaultCaches();

// After a driver added, changed or removed its forms: fills the caches for the variables from `firstNewIndex` on and
// for the handle's questions, and has `screen`, if there is one, rebuild the handle's pages.
void RefreshFormSetPages(FormScreen* screen, EFI_HII_HANDLE handle, UINT32 firstNewIndex);
