// Every text that the user sees is an HII string: of the driver's own package list, or of another driver's.
#pragma once

#include "uefi/result.h"
#include "uefi/standard_protocols/hii_config.h"
#include "uefi/standard_protocols/hii_database.h"
#include "uefi/standard_protocols/hii_font.h"
#include "uefi/standard_protocols/hii_string.h"
#include "uefi/standard_protocols/unicode_collation.h"

#include <optional>

constexpr EFI_STRING_ID NO_STRING = 0xFFFF;

// Wherever a package list is asked for here, this stands for gHiiHandle.
#define OWN_STRINGS (reinterpret_cast<EFI_HII_HANDLE>(~UINTN{0}))

// The driver's own package list.
inline EFI_HII_HANDLE gHiiHandle = nullptr;

inline EFI_HII_FONT_PROTOCOL* gHiiFont = nullptr;
inline EFI_HII_DATABASE_PROTOCOL* gHiiDatabase = nullptr;
inline EFI_HII_STRING_PROTOCOL* gHiiString = nullptr;
inline EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting = nullptr;

// Sets the four protocols above; free of cost once it has succeeded.
EFI_STATUS LocateHiiProtocols();

// Either version of the protocol, or nullptr.
EFI_UNICODE_COLLATION2_PROTOCOL* LocateUnicodeCollation();

// The string in `language` (the current one when that is empty), else in English, else in any language of the package.
std::optional<String> GetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language = {});

// The same in the current language, for a caller to whom a missing string is an empty one.
String HiiText(EFI_HII_HANDLE handle, EFI_STRING_ID id);
String OwnText(EFI_STRING_ID id);

// Replaces a string, or adds one when `id` is 0. These three return the id, or NO_STRING on failure.
EFI_STRING_ID SetHiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language, StringView text);
EFI_STRING_ID SetStringAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, StringView text);
// Ids are 16 bits and never freed. For what is added again and again, see core/dynamic_string.h.
EFI_STRING_ID AddStringAllLanguages(EFI_HII_HANDLE handle, StringView text);
