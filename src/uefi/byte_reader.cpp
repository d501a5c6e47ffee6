#include "uefi/byte_reader.h"

namespace {

// The characters of `bytes` before the first NUL, or all of them.
String DecodeUcs2(Bytes bytes) {
    String text;
    for (UINTN index = 0; index + 1 < bytes.size() && (bytes[index] | bytes[index + 1]) != 0; index += 2) {
        text.push_back(static_cast<CHAR16>(bytes[index] | bytes[index + 1] << 8));
    }
    return text;
}

std::string_view DecodeAscii(Bytes bytes) {
    const std::string_view text{reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    return text.substr(0, text.find('\0'));
}

} // namespace

Result<UINT64> ByteReader::Unsigned(UINTN width) {
    if (width > sizeof(UINT64)) {
        return Overrun;
    }
    const Bytes bytes = TRY(Take(width));
    UINT64 value = 0;
    for (UINTN index = 0; index < width; ++index) {
        value |= UINT64{bytes[index]} << (8 * index);
    }
    return value;
}

Result<String> ByteReader::Ucs2String() {
    String text = DecodeUcs2(Rest());
    TRY(Skip((text.size() + 1) * sizeof(CHAR16)));
    return text;
}

Result<std::string_view> ByteReader::AsciiString() {
    const std::string_view text = DecodeAscii(Rest());
    TRY(Skip(text.size() + 1));
    return text;
}

Result<String> ByteReader::Ucs2Field(UINTN length) {
    if (length > Remaining() / sizeof(CHAR16)) {
        return Overrun;
    }
    return DecodeUcs2(TRY(Take(length * sizeof(CHAR16))));
}

Result<std::string_view> ByteReader::AsciiField(UINTN length) {
    return DecodeAscii(TRY(Take(length)));
}
