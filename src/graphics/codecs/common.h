// What the decoders share: signatures, the size limit, and the pixels of palette images.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

#include <array>

bool HasSignature(Bytes data, std::string_view signature);

// EFI_UNSUPPORTED for an image of 2^30 pixels or more, whose bytes a 32-bit number could not count.
Result<Size> CheckImageSize(UINT32 width, UINT32 height, DecodeFailure& failure);

// Has an entry for every value of a byte, so that no index can miss it.
using Palette = std::array<Pixel, 256>;

// From triplets of red, green and blue. The entries for which there is none are 0.
void ReadRgbPalette(Bytes triplets, Palette& palette, UINT8 alpha = 0);

// The bytes that hold a row of pixels.
constexpr UINT64 PackedRowSize(int width, int bitsPerPixel) {
    return (static_cast<UINT64>(width) * bitsPerPixel + 7) / 8;
}

// Index number `position` of a row of 1, 4 or 8 bits for each, the first one in the top bits of a byte.
constexpr UINT8 PackedIndex(Bytes row, UINTN position, int bitsPerPixel) {
    const UINTN bit = position * bitsPerPixel;
    return (row[bit / 8] >> (8 - bitsPerPixel - bit % 8)) & ((1 << bitsPerPixel) - 1);
}

void ExpandIndices(Bytes indices, int bitsPerPixel, const Palette& palette, std::span<Pixel> pixels);
