#include "core/dynamic_string.h"

#include "core/languages.h"

#include <map>

namespace {

std::vector<EFI_STRING_ID> gFreeStringIds;

} // namespace

EFI_STRING_ID InternString(EFI_HII_HANDLE handle, StringView text) {
    static std::map<std::pair<EFI_HII_HANDLE, String>, EFI_STRING_ID> interned;

    const std::string language = LanguageList().front().AsciiCode;
    EFI_STRING_ID& id = interned[{handle == OWN_STRINGS ? gHiiHandle : handle, String{text}}];
    // The owner of a package list may have replaced its strings since.
    if (id == 0 || id == NO_STRING || GetHiiString(handle, id, language) != text) {
        id = AddStringAllLanguages(handle, text);
    }
    return id;
}

DynamicString::~DynamicString() {
    if (StringId != NO_STRING) {
        gFreeStringIds.push_back(StringId);
    }
}

void DynamicString::Set(StringView text) {
    if (StringId == NO_STRING && gFreeStringIds.empty()) {
        StringId = AddStringAllLanguages(OWN_STRINGS, text);
        return;
    }
    if (StringId == NO_STRING) {
        StringId = gFreeStringIds.back();
        gFreeStringIds.pop_back();
    }
    SetStringAllLanguages(OWN_STRINGS, StringId, text);
}
