// The languages that the platform offers, the one in use, and how a language tag picks one of a package's.
#pragma once

#include "uefi/types.h"

#include <vector>

constexpr std::string_view DEFAULT_LANGUAGE = "en-US";

struct Language {
    std::string AsciiCode;
    String LanguageName;            // in the language itself
    EFI_STRING_ID NameStringId = 0; // that name in every language of the driver's package list
};

// Reads `PlatformLangCodes` anew.
void BuildLanguageList();
// Never empty: it is built on first use.
std::vector<Language>& LanguageList();

// The value of `PlatformLang`, read when first needed; empty while that variable does not exist.
std::string CurrentLanguage();
// Changes the language of the texts, not the variable. After an empty one the variable is read again.
void SetCurrentLanguage(std::string_view language);

// These take a package's languages as HII gives them, separated by ';', and return one of them or an empty view.
// For reading: the first that starts with `wanted`, else the last that shares its primary language.
std::string_view MatchLanguage(std::string_view languages, std::string_view wanted);
// For writing: the lookup of RFC 4647, which shortens `wanted` until it is one of them.
std::string_view LookUpLanguage(std::string_view languages, std::string_view wanted);
