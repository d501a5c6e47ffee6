// The arithmetic of the JPEG decoder, all in 14-bit fixed point.
#pragma once

#include "graphics/pixel.h"

#include <algorithm>
#include <array>

constexpr int JPEG_BLOCK_SIDE = 8;
using JpegBlock = std::array<INT16, JPEG_BLOCK_SIDE * JPEG_BLOCK_SIDE>;

// Turns coefficients, row by row, into samples centred on 0. Every product is truncated, so a sample may lie a few
// units below that of the exact transform.
void InverseDct(JpegBlock& block);

// Y is around 0..255 and the chroma is centred on 0. The factors of red (1.428) and blue (1.764) are not quite those
// of JFIF, and are meant so.
constexpr Color YCbCrToRgb(INT16 y, INT16 cb, INT16 cr) {
    const auto channel = [y](int offset) { return static_cast<UINT32>(std::clamp(y + (offset >> 14), 0, 255)); };
    return Color::FromRgb(channel(23400 * cr), channel(-5638 * cb - 11700 * cr),
                          channel(((5638 * cb) >> 3) + 28190 * cb));
}
