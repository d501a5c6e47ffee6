// The strings of one HII package list, in all its languages, and the format of a string package.
#pragma once

#include "tests/host/firmware/interface.h"

#include <map>

namespace host {

using StringsById = std::map<EFI_STRING_ID, String>;

struct StringTable {
    struct Language {
        std::string Code;
        StringsById Strings;
    };

    EFI_STATUS AddPackage(Bytes package);
    Language* Find(std::string_view code);
    EFI_STRING_ID HighestId() const;

    std::vector<Language> Languages;
};

// A package of any type around its body.
ByteVector MakePackage(UINT8 type, Bytes body);
ByteVector MakeStringPackage(const std::string& language, const StringsById& strings);

} // namespace host
