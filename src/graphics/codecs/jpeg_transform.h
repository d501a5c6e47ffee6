// The arithmetic of the JPEG decoder, all in 14-bit fixed point.
#pragma once

#include "graphics/pixel.h"

#include <array>
#include <span>

constexpr int JPEG_BLOCK_SIDE = 8;
using JpegBlock = std::array<INT16, JPEG_BLOCK_SIDE * JPEG_BLOCK_SIDE>;

// Eight samples side by side, as one register holds them.
using JpegLanes = INT16 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));
using JpegWideLanes = INT32 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));

// Turns coefficients, row by row, into samples centred on 0. Every product is truncated, so a sample may lie a few
// units below that of the exact transform.
void InverseDct(JpegBlock& block);

// Y is around 0..255 and the chroma is centred on 0. The factors of red (1.428) and blue (1.764) are not quite those
// of JFIF, and are meant so.

// What the chroma adds to the luma in each channel, for eight samples.
struct JpegChromaShifts {
    JpegLanes Red;
    JpegLanes Green;
    JpegLanes Blue;
};

struct JpegWideShifts {
    JpegWideLanes Red;
    JpegWideLanes Green;
    JpegWideLanes Blue;
};

[[gnu::always_inline]] inline JpegWideShifts JpegShiftsOf(JpegLanes cb, JpegLanes cr) {
    const JpegWideLanes blue = __builtin_convertvector(cb, JpegWideLanes);
    const JpegWideLanes red = __builtin_convertvector(cr, JpegWideLanes);
    return {(23400 * red) >> 14, (-5638 * blue - 11700 * red) >> 14, (((5638 * blue) >> 3) + 28190 * blue) >> 14};
}

// With saturation, which keeps a later clamp to 0..255 exact.
[[gnu::always_inline]] inline JpegLanes NarrowJpegLanes(const JpegWideLanes& wide) {
    using Quad = INT32 __attribute__((vector_size(16)));
    const Quad low = __builtin_shufflevector(wide, wide, 0, 1, 2, 3);
    const Quad high = __builtin_shufflevector(wide, wide, 4, 5, 6, 7);
    return __builtin_bit_cast(JpegLanes, __builtin_ia32_packssdw128(low, high));
}

// Whether every lane lies within -limit..limit.
inline bool JpegLanesWithin(std::span<const JpegLanes> lanes, INT16 limit) {
    using Unsigned = UINT16 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));
    Unsigned largest = 0;
    for (const JpegLanes& each : lanes) {
        largest = __builtin_elementwise_max(largest, __builtin_bit_cast(Unsigned, each + limit));
    }
    return __builtin_reduce_max(largest) <= 2 * limit;
}

// Whether 16 bits hold the shifts of these samples. Blue's is the largest: 28895 at the limit.
inline bool HasNarrowShifts(JpegLanes cb, JpegLanes cr) {
    const JpegLanes samples[] = {cb, cr};
    return JpegLanesWithin(samples, 16384);
}

inline JpegChromaShifts NarrowShifts(JpegLanes cb, JpegLanes cr) {
    const JpegWideShifts shifts = JpegShiftsOf(cb, cr);
    return {NarrowJpegLanes(shifts.Red), NarrowJpegLanes(shifts.Green), NarrowJpegLanes(shifts.Blue)};
}

// Eight pixels of any samples.
void YCbCrToRgb(JpegLanes y, JpegLanes cb, JpegLanes cr, Pixel* pixels);

// Puts the channels of eight pixels together, each clamped to 0..255.
inline void PackJpegPixels(JpegLanes blue, JpegLanes green, JpegLanes red, Pixel* pixels) {
    using Octet = INT16 __attribute__((vector_size(16)));
    using Bytes16 = UINT8 __attribute__((ext_vector_type(16)));
    const auto blueAndRed = __builtin_bit_cast(
        Bytes16, __builtin_ia32_packuswb128(__builtin_bit_cast(Octet, blue), __builtin_bit_cast(Octet, red)));
    const auto green0 =
        __builtin_bit_cast(Bytes16, __builtin_ia32_packuswb128(__builtin_bit_cast(Octet, green), Octet{}));
    const auto blueGreen =
        __builtin_shufflevector(blueAndRed, green0, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const auto redZero =
        __builtin_shufflevector(blueAndRed, green0, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const auto bgr = __builtin_shufflevector(blueGreen, redZero, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20, 21, 6, 7, 22, 23,
                                             8, 9, 24, 25, 10, 11, 26, 27, 12, 13, 28, 29, 14, 15, 30, 31);
    __builtin_memcpy(pixels, &bgr, sizeof(bgr));
}

// Eight pixels whose shifts are narrow. A sum that 16 bits do not hold saturates, which the clamp then cannot tell
// from the exact sum.
inline void YCbCrToRgb(JpegLanes y, const JpegChromaShifts& shifts, Pixel* pixels) {
    PackJpegPixels(__builtin_elementwise_add_sat(y, shifts.Blue), __builtin_elementwise_add_sat(y, shifts.Green),
                   __builtin_elementwise_add_sat(y, shifts.Red), pixels);
}
