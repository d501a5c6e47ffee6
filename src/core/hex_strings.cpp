#include "core/hex_strings.h"

#include "uefi/byte_reader.h"
#include "uefi/text.h"

namespace {

constexpr StringView LOWER_DIGITS = u"0123456789abcdef";
constexpr StringView UPPER_DIGITS = u"0123456789ABCDEF";
constexpr UINTN DIGITS_PER_CHARACTER = 4;

void AppendByte(String& text, UINT8 byte, StringView digits) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

} // namespace

UINTN CountHexDigits(StringView text) {
    return std::ranges::find_if_not(text, [](CHAR16 character) { return HexDigitValue(character).has_value(); }) -
           text.begin();
}

Result<Buffer<>> HexStringToBuffer(StringView digits) {
    const UINTN count = CountHexDigits(digits);
    auto number = TRY(Buffer<>::Allocate((count + 1) / 2));
    for (UINTN nibble = 0; nibble < count; ++nibble) {
        number[nibble / 2] |= *HexDigitValue(digits[count - 1 - nibble]) << (nibble % 2 * 4);
    }
    return number;
}

String BufferToHexString(Bytes number) {
    String text;
    for (UINTN index = number.size(); index-- > 0;) {
        AppendByte(text, number[index], UPPER_DIGITS);
    }
    return text;
}

String HexStringToCharString(StringView digits) {
    String text;
    const UINTN count = CountHexDigits(digits);
    for (UINTN start = 0; start + DIGITS_PER_CHARACTER <= count; start += DIGITS_PER_CHARACTER) {
        text += static_cast<CHAR16>(StrToNumber(digits.substr(start, DIGITS_PER_CHARACTER), 16));
    }
    return text;
}

String CharStringToHexString(StringView text) {
    String digits;
    for (const CHAR16 character : text) {
        AppendByte(digits, character >> 8, LOWER_DIGITS);
        AppendByte(digits, character & 0xFF, LOWER_DIGITS);
    }
    return digits;
}

String ValueToConfigString(Bytes value) {
    if (value.size() <= sizeof(UINT64)) {
        return BufferToHexString(value);
    }
    return ToUpper(CharStringToHexString(*ByteReader{value}.Ucs2Field(value.size() / sizeof(CHAR16))));
}

String BytesToHexString(Bytes bytes) {
    String text;
    for (const UINT8 byte : bytes) {
        AppendByte(text, byte, LOWER_DIGITS);
    }
    return text;
}
