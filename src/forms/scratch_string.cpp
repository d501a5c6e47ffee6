#include "forms/scratch_string.h"

#include "core/hii_strings.h"

#include <algorithm>
#include <vector>

namespace {

// A handle may be freed and given to another package list. By this text an idle string is known to be still ours.
constexpr StringView IDLE_TEXT = u"(setup's spare string)";

struct IdleString {
    EFI_HII_HANDLE Handle;
    EFI_STRING_ID Id;
};

std::vector<IdleString> gIdleStrings;

EFI_STRING_ID SetIdleOrNewString(EFI_HII_HANDLE handle, StringView text) {
    const auto idle = std::ranges::find(gIdleStrings, handle, &IdleString::Handle);
    if (idle != gIdleStrings.end()) {
        const EFI_STRING_ID id = idle->Id;
        gIdleStrings.erase(idle);
        if (GetHiiString(handle, id) == IDLE_TEXT) {
            return SetStringAllLanguages(handle, id, text);
        }
    }
    return AddStringAllLanguages(handle, text);
}

// Overwrites the text in every language of the package, so that no password is left behind in the driver's strings.
// False when it could not be overwritten.
bool ClearStringAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    return SetStringAllLanguages(handle, id, IDLE_TEXT) == id;
}

} // namespace

ScratchString::ScratchString(EFI_HII_HANDLE handle, StringView text)
    : Handle{handle}, StringId{SetIdleOrNewString(handle, text)} {}

ScratchString::~ScratchString() {
    if (StringId != NO_STRING && ClearStringAllLanguages(Handle, StringId)) {
        gIdleStrings.push_back({Handle, StringId});
    }
}
