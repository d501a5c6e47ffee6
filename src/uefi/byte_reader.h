// The one way in for bytes from outside: images, forms, variables, device paths and files. Every read is held against
// the end of the data and may be unaligned; one that fails leaves the position where it was.
#pragma once

#include "uefi/result.h"

#include <bit>

class ByteReader {
public:
    // `overrun` is the error of a read past the end, so that a parser can pass it up as its own.
    constexpr explicit ByteReader(Bytes data, EFI_STATUS overrun = EFI_INVALID_PARAMETER)
        : Data{data}, Overrun{overrun} {}

    constexpr UINTN Position() const { return Offset; }
    constexpr UINTN Remaining() const { return Data.size() - Offset; }
    constexpr bool AtEnd() const { return Remaining() == 0; }
    // What has not been read yet; the position stays.
    constexpr Bytes Rest() const { return Data.subspan(Offset); }

    constexpr EFI_STATUS Seek(UINT64 position) {
        if (position > Data.size()) {
            return Overrun;
        }
        Offset = position;
        return EFI_SUCCESS;
    }

    constexpr EFI_STATUS Skip(UINT64 count) { return Take(count).Status(); }

    constexpr Result<Bytes> Take(UINT64 count) {
        const Bytes taken = TRY(BytesAt(Offset, count));
        Offset += count;
        return taken;
    }

    // A reader of its own for the next `count` bytes.
    constexpr Result<ByteReader> Section(UINT64 count) { return ByteReader{TRY(Take(count)), Overrun}; }

    // Counted from the start of the data; the position stays.
    constexpr Result<Bytes> BytesAt(UINT64 offset, UINT64 count) const {
        if (offset > Data.size() || count > Data.size() - offset) {
            return Overrun;
        }
        return Bytes{Data.data() + offset, count};
    }

    template <PlainData T>
    Result<T> ReadAt(UINT64 offset) const {
        T value;
        __builtin_memcpy(&value, TRY(BytesAt(offset, sizeof(T))).data(), sizeof(T));
        return value;
    }

    template <PlainData T>
    Result<T> Peek() const {
        return ReadAt<T>(Offset);
    }

    template <PlainData T>
    Result<T> Read() {
        const T value = TRY(Peek<T>());
        Offset += sizeof(T);
        return value;
    }

    Result<UINT8> U8() { return Read<UINT8>(); }
    Result<UINT16> U16() { return Read<UINT16>(); }
    Result<UINT32> U32() { return Read<UINT32>(); }
    Result<UINT64> U64() { return Read<UINT64>(); }
    Result<UINT16> BigEndianU16() { return std::byteswap(TRY(U16())); }
    Result<UINT32> BigEndianU32() { return std::byteswap(TRY(U32())); }
    Result<EFI_GUID> Guid() { return Read<EFI_GUID>(); }

    // A little-endian number of up to eight bytes.
    Result<UINT64> Unsigned(UINTN width);

    // A text up to its NUL, which must be there and is read too.
    Result<String> Ucs2String();
    Result<std::string_view> AsciiString();

    // A field of `length` characters that holds a text, with or without a NUL.
    Result<String> Ucs2Field(UINTN length);
    Result<std::string_view> AsciiField(UINTN length);

private:
    Bytes Data;
    UINTN Offset = 0;
    EFI_STATUS Overrun;
};
