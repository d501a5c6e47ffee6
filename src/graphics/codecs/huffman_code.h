// The canonical prefix codes of DEFLATE and JPEG, which differ only in the end at which they pack bits into a byte.
#pragma once

#include "uefi/types.h"

#include <algorithm>
#include <array>

enum class BitOrder { LowFirst, HighFirst };

constexpr int LONGEST_HUFFMAN_CODE = 16;
// How many codes there are of 1, 2, ... 16 bits.
using CodeCounts = std::array<UINT16, LONGEST_HUFFMAN_CODE>;

struct HuffmanMatch {
    UINT16 Symbol = 0;
    // 0 when the bits are no code.
    UINT16 Length = 0;
};

template <BitOrder ORDER>
class HuffmanCode {
public:
    static constexpr UINTN MOST_SYMBOLS = 288;

    // The symbols come in the order of their codes. False when the counts ask for more codes than there are bit
    // patterns or symbols; patterns may be left over.
    template <typename Symbol>
    [[nodiscard]] bool Assign(const CodeCounts& counts, std::span<const Symbol> symbols) {
        Counts = counts;
        ShortCodes.fill({});
        UINT32 code = 0;
        UINTN index = 0;
        for (UINT16 length = 1; length <= LONGEST_HUFFMAN_CODE; ++length, code <<= 1) {
            const UINTN end = index + counts[length - 1];
            if (code + counts[length - 1] > 1U << length || end > std::min(symbols.size(), MOST_SYMBOLS)) {
                return false;
            }
            for (; index < end; ++index, ++code) {
                Symbols[index] = symbols[index];
                if (length <= SHORT_BITS) {
                    EnterShortCode(code, {symbols[index], length});
                }
            }
        }
        return true;
    }

    // The code with which the next 16 bits of the stream begin.
    HuffmanMatch Find(UINT16 bits) const {
        const HuffmanMatch match = ShortCodes[ShortIndex(bits)];
        return match.Length != 0 ? match : FindLongCode(InReadingOrder(bits));
    }

private:
    static constexpr int SHORT_BITS = 10;

    // With the first bit of the stream on top, and back again.
    static UINT16 InReadingOrder(UINT16 bits) {
        return ORDER == BitOrder::LowFirst ? __builtin_bitreverse16(bits) : bits;
    }

    static UINTN ShortIndex(UINT16 bits) {
        return ORDER == BitOrder::LowFirst ? bits % (1U << SHORT_BITS) : bits >> (LONGEST_HUFFMAN_CODE - SHORT_BITS);
    }

    // Enters the match for every pattern that begins with the code.
    void EnterShortCode(UINT32 code, HuffmanMatch match) {
        const UINTN first = ShortIndex(InReadingOrder(code << (LONGEST_HUFFMAN_CODE - match.Length)));
        for (UINTN rest = 0; rest < 1U << (SHORT_BITS - match.Length); ++rest) {
            ShortCodes[first + (ORDER == BitOrder::LowFirst ? rest << match.Length : rest)] = match;
        }
    }

    [[gnu::noinline]] HuffmanMatch FindLongCode(UINT32 bits) const {
        UINT32 firstCode = 0;
        UINTN firstIndex = 0;
        for (UINT16 length = 1; length <= LONGEST_HUFFMAN_CODE; ++length) {
            const UINT32 count = Counts[length - 1];
            const UINT32 rank = (bits >> (LONGEST_HUFFMAN_CODE - length)) - firstCode;
            if (rank < count) {
                return {Symbols[firstIndex + rank], length};
            }
            firstCode = (firstCode + count) << 1;
            firstIndex += count;
        }
        return {};
    }

    std::array<HuffmanMatch, 1U << SHORT_BITS> ShortCodes{};
    CodeCounts Counts{};
    std::array<UINT16, MOST_SYMBOLS> Symbols{};
};
