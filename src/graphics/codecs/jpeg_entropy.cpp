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

// Eight bytes of which none is a prefix are taken as a whole. Those that do not fit come again with the next refill,
// at the same place.
[[gnu::always_inline]] inline JpegEntropyDecoder::BitWindow JpegEntropyDecoder::Refilled(BitWindow window) {
    constexpr UINT64 ONES = 0x0101010101010101;
    if (const Result<UINT64> next = Data.Peek<UINT64>()) [[likely]] {
        const UINT64 inverted = ~*next;
        if (((inverted - ONES) & ~inverted & (ONES << 7)) == 0) [[likely]] {
            Ignore(Data.Skip((63 - window.Count) / 8));
            return {window.Bits | std::byteswap(*next) >> window.Count, window.Count | 56};
        }
    }
    return RefilledByteByByte(window);
}

// Stops at the end of the data and at a marker that ends it. Any other marker is passed over.
[[gnu::noinline]] JpegEntropyDecoder::BitWindow JpegEntropyDecoder::RefilledByteByByte(BitWindow window) {
    while (window.Count <= 56 && !Data.AtEnd()) {
        const UINT8 byte = Data.Rest().front();
        if (byte != JPEG_MARKER_PREFIX) [[likely]] {
            Ignore(Data.Skip(1));
        } else {
            const UINT8 marker = Data.Peek<Marker>().value_or(Marker{byte, JPEG_END_OF_IMAGE})[1];
            if (marker == JPEG_END_OF_IMAGE || marker == JPEG_MARKER_PREFIX ||
                (HasRestarts && IsJpegRestartMarker(marker))) {
                break;
            }
            Ignore(Data.Skip(sizeof(Marker)));
            // A zero says that the prefix is data.
            if (marker != 0) {
                continue;
            }
        }
        window.Bits |= UINT64{byte} << (56 - window.Count);
        window.Count += 8;
    }
    // The scan has ended here, at least until a restart marker: what follows reads as zeros.
    if (window.Count <= 56) {
        Padding = std::min(Padding, window.Count) + 64 - window.Count;
        window.Count = 64;
    }
    return window;
}

// Takes the longest code's worth of bits.
[[gnu::cold]] JpegEntropyDecoder::Coefficient JpegEntropyDecoder::SkipUnknownCode(BitWindow& window) {
    window.Bits <<= LONGEST_HUFFMAN_CODE;
    window.Count -= LONGEST_HUFFMAN_CODE;
    return {END_OF_BLOCK, 0};
}

// The window holds enough bits for a code and its value.
[[gnu::always_inline]] inline JpegEntropyDecoder::Coefficient
JpegEntropyDecoder::ReadCoefficient(BitWindow& window, const JpegCode& code) {
    const HuffmanMatch match = code.Find(static_cast<UINT16>(window.Bits >> 48));
    if (match.Length == 0) [[unlikely]] {
        return SkipUnknownCode(window);
    }
    const int size = match.Symbol & 0x0F;
    UINT64 bits = window.Bits << match.Length;
    // A value whose first bit is 0 is negative.
    const auto magnitude = static_cast<int>(bits >> 48 >> (16 - size));
    const int value = bits >> 63 != 0 ? magnitude : magnitude - ((1 << size) - 1);
    window.Bits = bits << size;
    window.Count -= match.Length + size;
    return {static_cast<UINT8>(match.Symbol), static_cast<INT16>(value)};
}

[[gnu::always_inline]] inline bool JpegEntropyDecoder::ReadFastCoefficient(BitWindow& window, const JpegTables& tables,
                                                                           Coefficient& coefficient) {
    const JpegFastCoefficient fast = tables.FastAc[window.Bits >> (64 - JPEG_FAST_BITS)];
    if (fast.Bits == 0 || fast.Bits > window.Count) {
        return false;
    }
    window.Bits <<= fast.Bits;
    window.Count -= fast.Bits;
    coefficient = {fast.Symbol, fast.Value};
    return true;
}

[[gnu::always_inline]] inline void JpegEntropyDecoder::DecodeCoefficients(BitWindow& window, const JpegTables& tables,
                                                                          INT16& predictor, JpegBlock& block) {
    block = {};
    if (window.Count < LONGEST_COEFFICIENT) {
        window = Refilled(window);
    }
    predictor = static_cast<INT16>(predictor + ReadCoefficient(window, tables.Dc).Value);
    block[0] = static_cast<INT16>(predictor * tables.Quantization[0]);
    for (UINTN index = 1; index < block.size(); ++index) {
        if (window.Count < LONGEST_COEFFICIENT) {
            window = Refilled(window);
        }
        Coefficient coefficient;
        if (!ReadFastCoefficient(window, tables, coefficient)) [[unlikely]] {
            coefficient = ReadCoefficient(window, tables.Ac);
        }
        const auto [symbol, value] = coefficient;
        index += symbol >> 4;
        if (symbol == END_OF_BLOCK || index >= block.size()) {
            break;
        }
        block[ZIG_ZAG[index]] = static_cast<INT16>(value * tables.Quantization[index]);
    }
}

void JpegEntropyDecoder::DecodeBlock(const JpegTables& tables, INT16& predictor, JpegBlock& block) {
    BitWindow window = Window;
    DecodeCoefficients(window, tables, predictor, block);
    Window = window;
}

bool JpegEntropyDecoder::SkipRestartMarker() {
    const Result<Marker> next = Data.Peek<Marker>();
    // Whole bytes before the marker are data that has not been read yet.
    if (Window.Count - Padding >= 8 || !next || (*next)[0] != JPEG_MARKER_PREFIX || !IsJpegRestartMarker((*next)[1])) {
        return false;
    }
    Ignore(Data.Skip(sizeof(Marker)));
    Window = {};
    Padding = 0;
    return true;
}
