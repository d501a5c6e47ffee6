// The arithmetic of the JPEG decoder, all in 14-bit fixed point.
#pragma once

#include "graphics/pixel.h"

#include <array>

constexpr int JPEG_BLOCK_SIDE = 8;
using JpegBlock = std::array<INT16, JPEG_BLOCK_SIDE * JPEG_BLOCK_SIDE>;

// Eight samples side by side, as one register holds them.
using JpegLanes = INT16 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));
using JpegWideLanes = INT32 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));

// Turns coefficients, row by row, into samples centred on 0. Every product is truncated, so a sample may lie a few
// units below that of the exact transform.
void InverseDct(JpegBlock& block);

// Eight pixels at once. Y is around 0..255 and the chroma is centred on 0. The factors of red (1.428) and blue (1.764)
// are not quite those of JFIF, and are meant so.
inline void YCbCrToRgb(JpegLanes y, JpegLanes cb, JpegLanes cr, Pixel* pixels) {
    using Quad = INT32 __attribute__((vector_size(16)));
    using Octet = INT16 __attribute__((vector_size(16)));
    using Bytes16 = UINT8 __attribute__((ext_vector_type(16)));

    const JpegWideLanes luma = __builtin_convertvector(y, JpegWideLanes);
    const JpegWideLanes blue = __builtin_convertvector(cb, JpegWideLanes);
    const JpegWideLanes red = __builtin_convertvector(cr, JpegWideLanes);
    // Narrowing with saturation, to 16 bits and then to 0..255, is the clamp.
    const auto narrow = [](auto low, auto high) {
        return __builtin_bit_cast(
            Octet, __builtin_ia32_packssdw128(__builtin_bit_cast(Quad, low), __builtin_bit_cast(Quad, high)));
    };
    const JpegWideLanes redSums = luma + ((23400 * red) >> 14);
    const JpegWideLanes greenSums = luma + ((-5638 * blue - 11700 * red) >> 14);
    const JpegWideLanes blueSums = luma + ((((5638 * blue) >> 3) + 28190 * blue) >> 14);
    const Octet redSamples = narrow(redSums.lo, redSums.hi);
    const Octet greenSamples = narrow(greenSums.lo, greenSums.hi);
    const Octet blueSamples = narrow(blueSums.lo, blueSums.hi);
    const auto blueAndRed = __builtin_bit_cast(Bytes16, __builtin_ia32_packuswb128(blueSamples, redSamples));
    const auto green = __builtin_bit_cast(Bytes16, __builtin_ia32_packuswb128(greenSamples, Octet{}));
    const auto blueGreen =
        __builtin_shufflevector(blueAndRed, green, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const auto redZero =
        __builtin_shufflevector(blueAndRed, green, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const auto bgr = __builtin_shufflevector(blueGreen, redZero, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23,
                                             8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30, 31);
    __builtin_memcpy(pixels, &bgr, sizeof(bgr));
}
