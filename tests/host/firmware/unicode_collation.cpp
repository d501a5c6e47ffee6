/*
 * Builds a collation protocol whose comparison and pattern match fold both operands through
 * ToUpper first, while its two conversions rewrite the caller's buffer in place.
 */
#include "tests/host/firmware/unicode_collation.h"

#include "uefi/text.h"

#include <algorithm>

namespace host {
namespace {

using Collation = EFI_UNICODE_COLLATION2_PROTOCOL;

CHAR16 Lower(CHAR16 character) {
    return character >= u'A' && character <= u'Z' ? character - u'A' + u'a' : character;
}

// `set` is what stands between the brackets of "[0-9ABC]".
bool IsInSet(CHAR16 character, StringView set) {
    while (!set.empty()) {
        // A range takes three characters and a single one takes one, serving as both bounds:
        // "0-9AB" is tried as 0-9, A and B.
        const UINTN length = set.size() >= 3 && set[1] == u'-' ? 3 : 1;
        if (character >= set[0] && character <= set[length - 1]) {
            return true;
        }
        set.remove_prefix(length);
    }
    return false;
}

bool Matches(StringView text, StringView pattern) {
    if (pattern.starts_with(u'*')) {
        // The star either stands for nothing or swallows one character and stays. "AB" against
        // "*B" first fails as "AB" against "B", then drops the A and succeeds.
        return Matches(text, pattern.substr(1)) || (!text.empty() && Matches(text.substr(1), pattern));
    }
    if (text.empty() || pattern.empty()) {
        return text.empty() && pattern.empty();
    }
    if (pattern[0] == u'[') {
        const UINTN end = pattern.find(u']');
        // A bracket that is never closed matches nothing.
        return end != StringView::npos && IsInSet(text[0], pattern.substr(1, end - 1)) &&
               Matches(text.substr(1), pattern.substr(end + 1));
    }
    return (pattern[0] == u'?' || pattern[0] == text[0]) && Matches(text.substr(1), pattern.substr(1));
}

INTN EFIAPI Compare(Collation* /*self*/, const CHAR16* first, const CHAR16* second) {
    return ToUpper(first).compare(ToUpper(second));
}

BOOLEAN EFIAPI Match(Collation* /*self*/, const CHAR16* text, const CHAR16* pattern) {
    return Matches(ToUpper(text), ToUpper(pattern));
}

template <CHAR16 (*Convert)(CHAR16)>
void EFIAPI ConvertInPlace(Collation* /*self*/, CHAR16* text) {
    // The view's length is fixed before the first write, and each character is replaced by one, so
    // the terminator stays in place.
    std::ranges::transform(StringView{text}, text, Convert);
}

} // namespace

EFI_UNICODE_COLLATION2_PROTOCOL MakeUnicodeCollation() {
    return {.StriColl = Compare,
            .MetaiMatch = Match,
            .StrLwr = ConvertInPlace<Lower>,
            .StrUpr = ConvertInPlace<ToUpper>,
            .SupportedLanguages = "en"};
}

} // namespace host
