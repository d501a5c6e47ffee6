// Four pixels in one SSE2 register, which every x86-64 processor has and UEFI leaves enabled. For the inner loops of
// blending and blurring, whose rows come from a surface and are clipped already.
#pragma once

#include "graphics/pixel.h"

#include <emmintrin.h>

inline __m128i LoadFour(const void* pixels) {
    return _mm_loadu_si128(static_cast<const __m128i_u*>(pixels));
}

inline void StoreFour(void* pixels, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i_u*>(pixels), value);
}

inline __m128i LoadOne(Pixel pixel) {
    return _mm_cvtsi32_si128(static_cast<int>(pixel.Value));
}

inline Pixel FirstOf(__m128i pixels) {
    return static_cast<UINT32>(_mm_cvtsi128_si32(pixels));
}

// The first or last two pixels, with 16 bits to a channel.
inline __m128i WidenLow(__m128i pixels) {
    return _mm_unpacklo_epi8(pixels, _mm_setzero_si128());
}

inline __m128i WidenHigh(__m128i pixels) {
    return _mm_unpackhi_epi8(pixels, _mm_setzero_si128());
}

inline __m128i Select(__m128i mask, __m128i whereSet, __m128i whereClear) {
    return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, whereClear));
}

// Red, green and blue from `colors` under the top bytes of `pixels`.
inline __m128i WithRgbOf(__m128i colors, __m128i pixels) {
    return Select(_mm_set1_epi32(Pixel::RGB_MASK), colors, pixels);
}

// Copies a row forwards, reading sixteen pixels ahead of writing them. Between the full-screen buffers, whose rows lie
// at the same place within a page, the library's copy is several times slower.
inline void CopyPixels(Pixel* target, const Pixel* source, UINTN count) {
    for (; count >= 16; count -= 16, target += 16, source += 16) {
        const __m128i first = LoadFour(source);
        const __m128i second = LoadFour(source + 4);
        const __m128i third = LoadFour(source + 8);
        const __m128i fourth = LoadFour(source + 12);
        StoreFour(target, first);
        StoreFour(target + 4, second);
        StoreFour(target + 8, third);
        StoreFour(target + 12, fourth);
    }
    for (; count > 0; --count) {
        *target++ = *source++;
    }
}

// Whether a comparison held for all four pixels.
inline bool AllSet(__m128i mask) {
    return _mm_movemask_epi8(mask) == 0xFFFF;
}
