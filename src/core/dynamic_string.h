// HII cannot free a string id, and has only 65535 of them. These are the two ways to show texts made at run time
// without using them up.
#pragma once

#include "core/hii_strings.h"

// The id of a string with this text in every language: the same text gets the same id again, so it must not be changed.
// For texts from a small set, such as the names of devices. NO_STRING on failure.
EFI_STRING_ID InternString(EFI_HII_HANDLE handle, StringView text);

// Owns an id of the driver's own package list, which goes to the next DynamicString when this one is destroyed. For
// texts that change or have no bound, such as readings and file names.
class DynamicString {
public:
    constexpr DynamicString() = default;
    explicit DynamicString(StringView text) { Set(text); }
    DynamicString(DynamicString&& other) noexcept : StringId{std::exchange(other.StringId, NO_STRING)} {}
    DynamicString& operator=(DynamicString&& other) noexcept {
        std::swap(StringId, other.StringId);
        return *this;
    }
    ~DynamicString();

    // In every language. The id stays the same.
    void Set(StringView text);

    // NO_STRING before the first Set, and when the string could not be added.
    EFI_STRING_ID Id() const { return StringId; }

private:
    EFI_STRING_ID StringId = NO_STRING;
};
