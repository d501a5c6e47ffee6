#include "core/languages.h"

#include "core/dynamic_string.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

// Every string package holds its language's own name under this id.
constexpr EFI_STRING_ID LANGUAGE_NAME_ID = 1;
constexpr UINTN MAX_LANGUAGE_LENGTH = 19;

std::vector<Language> gLanguageList;
constinit std::string gCurrentLanguage;

std::vector<Language> LanguagesOfVariable(StringView name) {
    const std::string codes = ReadAsciiVariable(name, EFI_GLOBAL_VARIABLE).value_or("");
    std::vector<Language> languages;
    for (const std::string_view code : Split(codes, ';')) {
        languages.push_back({std::string{code}});
    }
    return languages;
}

std::string_view PrimaryLanguage(std::string_view tag) {
    return tag.substr(0, tag.find('-'));
}

} // namespace

void BuildLanguageList() {
    gLanguageList = LanguagesOfVariable(u"PlatformLangCodes");
    if (gLanguageList.empty()) {
        gLanguageList = LanguagesOfVariable(u"PlatformLang");
    }
    if (gLanguageList.empty()) {
        gLanguageList.push_back({std::string{DEFAULT_LANGUAGE}});
    }
    for (Language& language : gLanguageList) {
        language.LanguageName = GetHiiString(OWN_STRINGS, LANGUAGE_NAME_ID, language.AsciiCode).value_or(u"");
        language.NameStringId = InternString(OWN_STRINGS, language.LanguageName);
    }
}

std::vector<Language>& LanguageList() {
    if (gLanguageList.empty()) {
        BuildLanguageList();
    }
    return gLanguageList;
}

std::string CurrentLanguage() {
    if (gCurrentLanguage.empty()) {
        SetCurrentLanguage(ReadAsciiVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value_or(""));
    }
    return gCurrentLanguage;
}

void SetCurrentLanguage(std::string_view language) {
    gCurrentLanguage = language.substr(0, MAX_LANGUAGE_LENGTH);
}

std::string_view MatchLanguage(std::string_view languages, std::string_view wanted) {
    std::string_view related;
    for (const std::string_view language : Split(languages, ';')) {
        if (language.starts_with(wanted)) {
            return language;
        }
        if (PrimaryLanguage(language) == PrimaryLanguage(wanted)) {
            related = language;
        }
    }
    return related;
}

std::string_view LookUpLanguage(std::string_view languages, std::string_view wanted) {
    const auto offered = Split(languages, ';');
    while (!wanted.empty()) {
        if (const auto found = std::ranges::find(offered, wanted); found != offered.end()) {
            return *found;
        }
        wanted = wanted.substr(0, wanted.contains('-') ? wanted.rfind('-') : 0);
    }
    return {};
}
