#include "uefi/text.h"

String Widen(std::string_view text) {
    String wide(text.size(), 0);
    std::ranges::transform(text, wide.begin(), [](char character) { return static_cast<UINT8>(character); });
    return wide;
}

std::string Narrow(StringView text) {
    std::string narrow(text.size(), 0);
    std::ranges::transform(text, narrow.begin(),
                           [](CHAR16 character) { return character <= 0xFF ? static_cast<char>(character) : '?'; });
    return narrow;
}

std::string ToUtf8(StringView text) {
    std::string encoded;
    for (const CHAR16 character : text) {
        if (character < 0x80) {
            encoded += static_cast<char>(character);
            continue;
        }
        if (character < 0x800) {
            encoded += static_cast<char>(0xC0 | (character >> 6));
        } else {
            encoded += static_cast<char>(0xE0 | (character >> 12));
            encoded += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        }
        encoded += static_cast<char>(0x80 | (character & 0x3F));
    }
    return encoded;
}

String ToUpper(StringView text) {
    String upper{text};
    for (CHAR16& character : upper) {
        character = ToUpper(character);
    }
    return upper;
}

bool EqualsIgnoringCase(StringView first, StringView second) {
    return std::ranges::equal(first, second, [](CHAR16 one, CHAR16 other) { return ToUpper(one) == ToUpper(other); });
}

StringView Trim(StringView text) {
    const UINTN first = text.find_first_not_of(u' ');
    return first == StringView::npos ? StringView{} : text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find(separator));
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    return pieces;
}

UINT64 StrToNumber(StringView text, UINT8 base) {
    if (base == SIGNED_DECIMAL) {
        return text.starts_with(u'-') ? -StrToNumber(text.substr(1), 10) : StrToNumber(text, 10);
    }
    if (base != 10 && base != 16) {
        return 0;
    }
    UINT64 number = 0;
    for (const CHAR16 character : text) {
        const auto digit = HexDigitValue(character);
        if (!digit || *digit >= base) {
            break;
        }
        number = number * base + *digit;
    }
    return number;
}

String TakePoolString(CHAR16* text) {
    const PoolPtr<CHAR16> owned{text};
    return owned ? String{owned.get()} : String{};
}

Result<Buffer<CHAR16>> MakePoolString(StringView text) {
    auto copy = TRY(Buffer<CHAR16>::Allocate(text.size() + 1));
    text.copy(copy.data(), text.size());
    return copy;
}
