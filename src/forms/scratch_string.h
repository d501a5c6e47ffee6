// A string in a driver's package list for the length of one callback.
#pragma once

#include "uefi/types.h"

// HII never frees a string id, so the next one for the same driver takes this one's. The text, which may be a password,
// is overwritten in every language as soon as the object dies.
class ScratchString {
public:
    ScratchString(EFI_HII_HANDLE handle, StringView text);
    ScratchString(const ScratchString&) = delete;
    ScratchString& operator=(const ScratchString&) = delete;
    ~ScratchString();

    // NO_STRING when it could not be added.
    EFI_STRING_ID Id() const { return StringId; }

private:
    EFI_HII_HANDLE Handle;
    EFI_STRING_ID StringId;
};
