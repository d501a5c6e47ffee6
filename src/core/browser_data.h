// A variable as the user has edited it so far, reached the way any driver would: through the form browser's callback.
// Both fail while no forms are shown, and nothing reaches NVRAM before the user saves.
#pragma once

#include "uefi/status.h"

EFI_STATUS GetBrowserData(MutableBytes value, const EFI_GUID& guid, StringView name);
EFI_STATUS SetBrowserData(Bytes value, const EFI_GUID& guid, StringView name);
