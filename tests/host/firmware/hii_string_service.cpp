#include "tests/host/firmware/hii_string_service.h"

#include <algorithm>

namespace host {

HiiStringService::HiiStringService(HiiDatabase& database)
    : Protocol{this,
               {.NewString = Bind<&HiiStringService::NewString>::Call,
                .GetString = Bind<&HiiStringService::GetString>::Call,
                .SetString = Bind<&HiiStringService::SetString>::Call,
                .GetLanguages = Bind<&HiiStringService::GetLanguages>::Call}},
      Database{database} {}

EFI_STATUS HiiStringService::NewString(EFI_HII_HANDLE list, EFI_STRING_ID* id, const CHAR8* language,
                                       const CHAR16* /*languageName*/, const CHAR16* text,
                                       const EFI_FONT_INFO* /*font*/) {
    if (id == nullptr || language == nullptr || text == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    StringTable* table = Database.Strings(list);
    if (table == nullptr) {
        return EFI_NOT_FOUND;
    }
    TRY(Additions.Next());
    if (table->HighestId() == UINT16_MAX) {
        Fatal("the string ids of a package list are used up");
    }
    if (table->Find(language) == nullptr) {
        table->Languages.push_back({language});
    }
    *id = table->HighestId() + 1;
    // The id exists in every language from now on.
    for (auto& each : table->Languages) {
        each.Strings[*id] = each.Code == language ? text : u"";
    }
    return EFI_SUCCESS;
}

EFI_STATUS HiiStringService::GetString(const CHAR8* language, EFI_HII_HANDLE list, EFI_STRING_ID id, CHAR16* text,
                                       UINTN* size, EFI_FONT_INFO** /*font*/) {
    if (language == nullptr || id == 0 || size == nullptr || (text == nullptr && *size != 0)) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Reads.Next());
    StringTable* table = Database.Strings(list);
    if (table == nullptr) {
        return EFI_NOT_FOUND;
    }
    if (auto* wanted = table->Find(language); wanted != nullptr && wanted->Strings.contains(id)) {
        return CopyOut(BytesWithTerminator(wanted->Strings[id]), size, text);
    }
    const auto hasId = [id](const auto& other) { return other.Strings.contains(id); };
    return std::ranges::any_of(table->Languages, hasId) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS HiiStringService::SetString(EFI_HII_HANDLE list, EFI_STRING_ID id, const CHAR8* language, const CHAR16* text,
                                       const EFI_FONT_INFO* /*font*/) {
    if (language == nullptr || id == 0 || text == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    StringTable* table = Database.Strings(list);
    if (table == nullptr || table->Find(language) == nullptr || id > table->HighestId()) {
        return EFI_NOT_FOUND;
    }
    TRY(Changes.Next());
    table->Find(language)->Strings[id] = text;
    return EFI_SUCCESS;
}

EFI_STATUS HiiStringService::GetLanguages(EFI_HII_HANDLE list, CHAR8* languages, UINTN* size) {
    const StringTable* table = Database.Strings(list);
    if (table == nullptr || table->Languages.empty()) {
        return EFI_NOT_FOUND;
    }
    std::string codes;
    for (const auto& language : table->Languages) {
        codes += (codes.empty() ? "" : ";") + language.Code;
    }
    return CopyOut(BytesWithTerminator(codes), size, languages);
}

} // namespace host
