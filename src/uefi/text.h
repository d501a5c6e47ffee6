// Small helpers for ASCII and UCS-2 text. Case means that of the letters A to Z.
#pragma once

#include "uefi/memory.h"

#include <optional>
#include <vector>

constexpr bool IsDigit(CHAR16 character) {
    return character >= u'0' && character <= u'9';
}
constexpr CHAR16 ToUpper(CHAR16 character) {
    return character >= u'a' && character <= u'z' ? character - (u'a' - u'A') : character;
}
constexpr bool IsLetter(CHAR16 character) {
    return ToUpper(character) >= u'A' && ToUpper(character) <= u'Z';
}
constexpr std::optional<UINT8> HexDigitValue(CHAR16 character) {
    const UINTN value = StringView{u"0123456789ABCDEF"}.find(ToUpper(character));
    return value != StringView::npos ? std::optional<UINT8>{value} : std::nullopt;
}

String Widen(std::string_view text);
// A character beyond 0xFF becomes '?'.
std::string Narrow(StringView text);
std::string ToUtf8(StringView text);

String ToUpper(StringView text);
bool EqualsIgnoringCase(StringView first, StringView second);
// Without the blanks at either end.
StringView Trim(StringView text);
// The pieces between separators, without the empty ones.
std::vector<std::string_view> Split(std::string_view text, char separator);

constexpr UINT8 SIGNED_DECIMAL = ' ';

// The number that `text` starts with, in base 10, 16 or SIGNED_DECIMAL (two's complement); 0 for another base.
UINT64 StrToNumber(StringView text, UINT8 base);

// Copies, then frees, a text that a firmware service returned in pool memory; nullptr gives an empty one.
String TakePoolString(CHAR16* text);
// A terminated copy for a caller that will free it with FreePool.
Result<Buffer<CHAR16>> MakePoolString(StringView text);
