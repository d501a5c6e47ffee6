// The strings of a package list, by id and language.
#pragma once

#include "uefi/standard_protocols/hii_package.h"
#include "uefi/status.h"

struct EFI_FONT_INFO;

struct EFI_HII_STRING_PROTOCOL {
    static constexpr EFI_GUID Guid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

    EFI_STATUS(EFIAPI* NewString)(EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list, EFI_STRING_ID* id,
                                  const CHAR8* language, const CHAR16* languageName, const CHAR16* text,
                                  const EFI_FONT_INFO* font);
    EFI_STATUS(EFIAPI* GetString)(EFI_HII_STRING_PROTOCOL* self, const CHAR8* language, EFI_HII_HANDLE list,
                                  EFI_STRING_ID id, CHAR16* text, UINTN* textSize, EFI_FONT_INFO** font);
    EFI_STATUS(EFIAPI* SetString)(EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list, EFI_STRING_ID id,
                                  const CHAR8* language, const CHAR16* text, const EFI_FONT_INFO* font);
    EFI_STATUS(EFIAPI* GetLanguages)(EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list, CHAR8* languages,
                                     UINTN* languagesSize);
    EFI_STATUS(EFIAPI* GetSecondaryLanguages)(EFI_HII_STRING_PROTOCOL* self, EFI_HII_HANDLE list,
                                              const CHAR8* primaryLanguage, CHAR8* languages, UINTN* languagesSize);
};
