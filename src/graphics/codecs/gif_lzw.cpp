#include "graphics/codecs/gif_lzw.h"

#include <optional>

namespace {

constexpr int FEWEST_ROOT_BITS = 2;
constexpr int MOST_ROOT_BITS = 9;

// Codes run across the sub-blocks, lowest bit first.
class CodeReader {
public:
    CodeReader(ByteReader& file, DecodeFailure& failure) : File{file}, Failure{failure} {}

    Result<UINT32> Read(int width) {
        for (; Count < width; Count += 8) {
            if (SubBlock.AtEnd()) {
                // The terminator is an empty sub-block, so the read below then fails.
                SubBlock = TRY(File.Section(TRY(File.U8())));
                if (SubBlock.AtEnd()) {
                    return Failure.Because(EFI_UNSUPPORTED, "no end code");
                }
            }
            Bits |= UINT32{TRY(SubBlock.U8())} << Count;
        }
        const UINT32 code = Bits & ((1U << width) - 1);
        Bits >>= width;
        Count -= width;
        return code;
    }

private:
    ByteReader& File;
    DecodeFailure& Failure;
    ByteReader SubBlock{{}};
    UINT32 Bits = 0;
    int Count = 0;
};

} // namespace

EFI_STATUS LzwDecoder::Decode(ByteReader& file, IndexSink& sink, DecodeFailure& failure) {
    const int rootBits = TRY(file.U8());
    if (rootBits < FEWEST_ROOT_BITS || rootBits > MOST_ROOT_BITS) {
        return failure.Because(EFI_UNSUPPORTED, "unsupported code size");
    }
    for (UINTN code = 0; code < 1U << rootBits; ++code) {
        Dictionary[code] = {.Length = 1, .First = static_cast<UINT8>(code), .Last = static_cast<UINT8>(code)};
    }
    const EFI_STATUS status = DecodeCodes(file, rootBits, sink, failure);
    Flush(sink);
    return status;
}

EFI_STATUS LzwDecoder::DecodeCodes(ByteReader& file, int rootBits, IndexSink& sink, DecodeFailure& failure) {
    const UINT32 clearCode = 1U << rootBits;
    const UINT32 endCode = clearCode + 1;
    CodeReader codes{file, failure};
    int width = rootBits + 1;
    UINT32 nextFree = endCode + 1;
    std::optional<UINT16> previous;

    for (UINT32 code = TRY(codes.Read(width)); code != endCode; code = TRY(codes.Read(width))) {
        if (code == clearCode) {
            width = rootBits + 1;
            nextFree = endCode + 1;
            previous.reset();
            continue;
        }
        if (previous && code <= nextFree && nextFree < MOST_CODES) {
            // A code may name the very entry that it defines, whose string then ends as it begins.
            const Entry& prefix = Dictionary[*previous];
            const UINT8 last = code == nextFree ? prefix.First : Dictionary[code].First;
            Dictionary[nextFree++] = {*previous, static_cast<UINT16>(prefix.Length + 1), prefix.First, last};
            if (nextFree == 1U << width && width < WIDEST_CODE) {
                ++width;
            }
        }
        if (code >= nextFree) {
            return failure.Because(EFI_UNSUPPORTED, "undefined code");
        }
        Emit(code, sink);
        previous = code;
    }
    return EFI_SUCCESS;
}

void LzwDecoder::Emit(UINTN code, IndexSink& sink) {
    const UINTN length = Dictionary[code].Length;
    if (length > Output.size() - OutputSize) {
        Flush(sink);
    }
    const MutableBytes string = MutableBytes{Output}.subspan(OutputSize, length);
    OutputSize += length;
    for (UINTN rest = length; rest > 0; --rest) {
        const Entry entry = Dictionary[code];
        string[rest - 1] = entry.Last;
        code = entry.Prefix;
    }
}

void LzwDecoder::Flush(IndexSink& sink) {
    sink.Write(Bytes{Output}.first(std::exchange(OutputSize, 0)));
}
