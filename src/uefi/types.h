// The scalar types of the UEFI interfaces, GUIDs, and the views of bytes and text that the whole driver uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The calling convention of every function that crosses to or from another image.
#define EFIAPI __attribute__((ms_abi))

using UINT8 = std::uint8_t;
using UINT16 = std::uint16_t;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;
using UINTN = std::size_t;
using INT8 = std::int8_t;
using INT16 = std::int16_t;
using INT32 = std::int32_t;
using INT64 = std::int64_t;
using INTN = std::ptrdiff_t;
using CHAR8 = char;
using CHAR16 = char16_t;
// A byte and not bool: another driver may hand over any non-zero value for true.
using BOOLEAN = UINT8;

using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = UINT16;
using EFI_TPL = UINTN;
using EFI_LBA = UINT64;
using EFI_PHYSICAL_ADDRESS = UINT64;

using Bytes = std::span<const UINT8>;
using MutableBytes = std::span<UINT8>;
using String = std::u16string;
using StringView = std::u16string_view;

struct EFI_GUID {
    UINT32 Data1;
    UINT16 Data2;
    UINT16 Data3;
    UINT8 Data4[8];

    friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// Declared and never defined: calling it makes a malformed GUID literal fail to compile.
void MalformedGuidLiteral();

// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid
consteval EFI_GUID operator""_guid(const char* text, std::size_t length) {
    if (length != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        MalformedGuidLiteral();
    }
    const auto hex = [text](int start, int digits) {
        UINT32 value = 0;
        for (int index = start; index < start + digits; ++index) {
            const auto digit = std::string_view{"0123456789abcdef"}.find(static_cast<char>(text[index] | 0x20));
            if (digit == std::string_view::npos) {
                MalformedGuidLiteral();
            }
            value = value * 16 + digit;
        }
        return value;
    };
    EFI_GUID guid{hex(0, 8), static_cast<UINT16>(hex(9, 4)), static_cast<UINT16>(hex(14, 4)), {}};
    for (int index = 0; index < 8; ++index) {
        guid.Data4[index] = hex((index < 2 ? 19 : 20) + 2 * index, 2);
    }
    return guid;
}

// A record whose bytes are all that there is to it, so that it can be copied to and from a variable, file or protocol.
template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

template <PlainData T>
Bytes BytesOf(const T& value) {
    return {reinterpret_cast<const UINT8*>(&value), sizeof(T)};
}

template <PlainData T>
MutableBytes MutableBytesOf(T& value) {
    return {reinterpret_cast<UINT8*>(&value), sizeof(T)};
}

// The bytes of the elements of a contiguous range (a vector, a string, a span).
template <typename Range>
Bytes ElementBytes(const Range& range) {
    return {reinterpret_cast<const UINT8*>(std::data(range)), std::size(range) * sizeof(*std::data(range))};
}
