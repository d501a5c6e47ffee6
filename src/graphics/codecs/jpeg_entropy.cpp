#include "graphics/codecs/jpeg_entropy.h"

namespace {

// Where each coefficient of the zig-zag sequence lies in the block.
constexpr std::array<UINT8, 64> ZIG_ZAG = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

constexpr UINT8 END_OF_BLOCK = 0;
// A code and the longest value.
constexpr int LONGEST_COEFFICIENT = LONGEST_HUFFMAN_CODE + 15;

using Marker = std::array<UINT8, 2>;

} // namespace

// Stops at the end of the data and at a marker that ends it. Any other marker is passed over.
void JpegEntropyDecoder::Refill() {
    // Eight bytes of which none is a prefix are taken as a whole. Those that do not fit come again with the next
    // refill, at the same place.
    constexpr UINT64 ONES = 0x0101010101010101;
    if (const Result<UINT64> next = Data.Peek<UINT64>()) [[likely]] {
        const UINT64 inverted = ~*next;
        if (((inverted - ONES) & ~inverted & (ONES << 7)) == 0) {
            Bits |= std::byteswap(*next) >> Count;
            Ignore(Data.Skip((63 - Count) / 8));
            Count |= 56;
            return;
        }
    }
    while (Count <= 56 && !Data.AtEnd()) {
        const UINT8 byte = Data.Rest().front();
        if (byte != JPEG_MARKER_PREFIX) [[likely]] {
            Ignore(Data.Skip(1));
        } else {
            const UINT8 marker = Data.Peek<Marker>().value_or(Marker{byte, JPEG_END_OF_IMAGE})[1];
            if (marker == JPEG_END_OF_IMAGE || marker == JPEG_MARKER_PREFIX ||
                (HasRestarts && IsJpegRestartMarker(marker))) {
                return;
            }
            Ignore(Data.Skip(sizeof(Marker)));
            // A zero says that the prefix is data.
            if (marker != 0) {
                continue;
            }
        }
        Bits |= UINT64{byte} << (56 - Count);
        Count += 8;
    }
}

[[gnu::always_inline]] inline Result<JpegEntropyDecoder::Coefficient>
JpegEntropyDecoder::ReadCoefficient(const JpegCode& code) {
    if (Count < LONGEST_COEFFICIENT) {
        Refill();
    }
    const HuffmanMatch match = code.Find(static_cast<UINT16>(Bits >> 48));
    const int size = match.Symbol & 0x0F;
    if (match.Length == 0 || match.Length + size > Count) {
        return EFI_UNSUPPORTED;
    }
    Bits <<= match.Length;
    // A value whose first bit is 0 is negative.
    const auto magnitude = static_cast<int>(Bits >> 48 >> (16 - size));
    const int value = Bits >> 63 != 0 ? magnitude : magnitude - ((1 << size) - 1);
    Bits <<= size;
    Count -= match.Length + size;
    return Coefficient{static_cast<UINT8>(match.Symbol), static_cast<INT16>(value)};
}

EFI_STATUS JpegEntropyDecoder::DecodeBlock(const JpegTables& tables, INT16& predictor, JpegBlock& block) {
    block = {};
    predictor = static_cast<INT16>(predictor + TRY(ReadCoefficient(tables.Dc)).Value);
    block[0] = static_cast<INT16>(predictor * tables.Quantization[0]);
    for (UINTN index = 1; index < block.size(); ++index) {
        if (Count < LONGEST_COEFFICIENT) {
            Refill();
        }
        Coefficient coefficient;
        if (const JpegFastCoefficient fast = tables.FastAc[Bits >> (64 - JPEG_FAST_BITS)];
            fast.Bits != 0 && fast.Bits <= Count) [[likely]] {
            Bits <<= fast.Bits;
            Count -= fast.Bits;
            coefficient = {fast.Symbol, fast.Value};
        } else {
            coefficient = TRY(ReadCoefficient(tables.Ac));
        }
        const auto [symbol, value] = coefficient;
        if (symbol == END_OF_BLOCK) {
            break;
        }
        index += symbol >> 4;
        if (index >= block.size()) {
            return EFI_UNSUPPORTED;
        }
        block[ZIG_ZAG[index]] = static_cast<INT16>(value * tables.Quantization[index]);
    }
    return EFI_SUCCESS;
}

bool JpegEntropyDecoder::SkipRestartMarker() {
    const Result<Marker> next = Data.Peek<Marker>();
    if (Count >= 8 || !next || (*next)[0] != JPEG_MARKER_PREFIX || !IsJpegRestartMarker((*next)[1])) {
        return false;
    }
    Ignore(Data.Skip(sizeof(Marker)));
    Bits = 0;
    Count = 0;
    return true;
}
