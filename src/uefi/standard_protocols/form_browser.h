// The browser's service to other drivers: showing their forms, and lending them its unsaved values.
#pragma once

#include "uefi/standard_protocols/hii_config.h"
#include "uefi/status.h"

struct EFI_SCREEN_DESCRIPTOR {
    UINTN LeftColumn;
    UINTN RightColumn;
    UINTN TopRow;
    UINTN BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
    static constexpr EFI_GUID Guid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

    EFI_STATUS(EFIAPI* SendForm)(EFI_FORM_BROWSER2_PROTOCOL* self, EFI_HII_HANDLE* handles, UINTN handleCount,
                                 const EFI_GUID* formSet, EFI_FORM_ID form, const EFI_SCREEN_DESCRIPTOR* screen,
                                 EFI_BROWSER_ACTION_REQUEST* request);
    EFI_STATUS(EFIAPI* BrowserCallback)(EFI_FORM_BROWSER2_PROTOCOL* self, UINTN* resultsSize, CHAR16* results,
                                        BOOLEAN retrieve, const EFI_GUID* variableGuid, const CHAR16* variableName);
};
