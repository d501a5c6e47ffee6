// Comparing and matching text without regard to case.
#pragma once

#include "uefi/status.h"

struct EFI_UNICODE_COLLATION2_PROTOCOL {
    static constexpr EFI_GUID Guid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;

    INTN(EFIAPI* StriColl)(EFI_UNICODE_COLLATION2_PROTOCOL* self, const CHAR16* first, const CHAR16* second);
    BOOLEAN(EFIAPI* MetaiMatch)(EFI_UNICODE_COLLATION2_PROTOCOL* self, const CHAR16* text, const CHAR16* pattern);
    void(EFIAPI* StrLwr)(EFI_UNICODE_COLLATION2_PROTOCOL* self, CHAR16* text);
    void(EFIAPI* StrUpr)(EFI_UNICODE_COLLATION2_PROTOCOL* self, CHAR16* text);
    void(EFIAPI* FatToStr)(EFI_UNICODE_COLLATION2_PROTOCOL* self, UINTN fatSize, const CHAR8* fat, CHAR16* text);
    BOOLEAN(EFIAPI* StrToFat)(EFI_UNICODE_COLLATION2_PROTOCOL* self, const CHAR16* text, UINTN fatSize, CHAR8* fat);
    const CHAR8* SupportedLanguages;
};

// The older form: the same members, with languages of three letters.
struct EFI_UNICODE_COLLATION_PROTOCOL : EFI_UNICODE_COLLATION2_PROTOCOL {
    static constexpr EFI_GUID Guid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
};
