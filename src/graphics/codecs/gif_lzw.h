// The LZW compression of GIF, which turns the data of a frame into colour indices.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "uefi/byte_reader.h"

#include <array>

class IndexSink {
public:
    virtual void Write(Bytes indices) = 0;

protected:
    ~IndexSink() = default;
};

// Too large for the stack.
class LzwDecoder {
public:
    // Reads the minimum code size, and then sub-blocks up to the one that holds the end code. EFI_UNSUPPORTED when
    // there is none, or a code is not defined; `failure` then says why.
    EFI_STATUS Decode(ByteReader& file, IndexSink& sink, DecodeFailure& failure);

private:
    static constexpr int WIDEST_CODE = 12;
    static constexpr UINTN MOST_CODES = 1U << WIDEST_CODE;

    // The string of a code is that of its prefix and one more index.
    struct Entry {
        UINT16 Prefix;
        UINT16 Length;
        UINT8 First;
        UINT8 Last;
    };

    EFI_STATUS DecodeCodes(ByteReader& file, int rootBits, IndexSink& sink, DecodeFailure& failure);
    void Emit(UINTN code, IndexSink& sink);
    void Flush(IndexSink& sink);

    std::array<Entry, MOST_CODES> Dictionary;
    // No string is longer than there are codes.
    std::array<UINT8, 2 * MOST_CODES> Output;
    UINTN OutputSize = 0;
};
