// The HII string protocol, over the package lists of the database.
#pragma once

#include "tests/host/firmware/hii_database.h"
#include "uefi/standard_protocols/hii_string.h"

namespace host {

class HiiStringService {
public:
    explicit HiiStringService(HiiDatabase& database);

    Interface<EFI_HII_STRING_PROTOCOL> Protocol;
    Fault Reads{EFI_DEVICE_ERROR};
    // Its count of calls shows whether a loop uses up string ids.
    Fault Additions{EFI_OUT_OF_RESOURCES};
    Fault Changes{EFI_OUT_OF_RESOURCES};

private:
    EFI_STATUS NewString(EFI_HII_HANDLE list, EFI_STRING_ID* id, const CHAR8* language, const CHAR16* languageName,
                         const CHAR16* text, const EFI_FONT_INFO* font);
    EFI_STATUS GetString(const CHAR8* language, EFI_HII_HANDLE list, EFI_STRING_ID id, CHAR16* text, UINTN* size,
                         EFI_FONT_INFO** font);
    EFI_STATUS SetString(EFI_HII_HANDLE list, EFI_STRING_ID id, const CHAR8* language, const CHAR16* text,
                         const EFI_FONT_INFO* font);
    EFI_STATUS GetLanguages(EFI_HII_HANDLE list, CHAR8* languages, UINTN* size);

    HiiDatabase& Database;
};

} // namespace host
