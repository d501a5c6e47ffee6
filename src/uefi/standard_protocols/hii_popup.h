// The box that a driver's callback shows through the browser, with a message from its own strings.
#pragma once

#include "uefi/standard_protocols/hii_package.h"
#include "uefi/status.h"

enum EFI_HII_POPUP_STYLE : UINT32 { EfiHiiPopupStyleInfo, EfiHiiPopupStyleWarning, EfiHiiPopupStyleError };
enum EFI_HII_POPUP_TYPE : UINT32 {
    EfiHiiPopupTypeOk,
    EfiHiiPopupTypeOkCancel,
    EfiHiiPopupTypeYesNo,
    EfiHiiPopupTypeYesNoCancel,
};
enum EFI_HII_POPUP_SELECTION : UINT32 {
    EfiHiiPopupSelectionOk,
    EfiHiiPopupSelectionCancel,
    EfiHiiPopupSelectionYes,
    EfiHiiPopupSelectionNo,
};

struct EFI_HII_POPUP_PROTOCOL {
    static constexpr EFI_GUID Guid = "4311EDC0-6054-46D4-9E40-893EA952FCCC"_guid;
    static constexpr UINT64 REVISION = 1;

    UINT64 Revision;
    EFI_STATUS(EFIAPI* CreatePopup)(EFI_HII_POPUP_PROTOCOL* self, EFI_HII_POPUP_STYLE style, EFI_HII_POPUP_TYPE type,
                                    EFI_HII_HANDLE strings, EFI_STRING_ID message, EFI_HII_POPUP_SELECTION* selection);
};
