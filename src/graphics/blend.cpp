#include "graphics/blend.h"

#include "graphics/pixel_vector.h"

#include <array>

namespace {

// Exact for every product of two bytes.
__m128i DivideBy255(__m128i words) {
    return _mm_srli_epi16(_mm_mulhi_epu16(words, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

__m128i BlendWords(__m128i over, __m128i under, __m128i alpha) {
    const __m128i rest = _mm_xor_si128(alpha, _mm_set1_epi16(255));
    return DivideBy255(_mm_add_epi16(_mm_mullo_epi16(over, alpha), _mm_mullo_epi16(under, rest)));
}

// `alphas` holds a number from 0 to 255 for each pixel. Blue and red are blended as one set of 16-bit numbers, green
// and the top byte as another; the top byte with an alpha of 0, so that it stays the target's.
__m128i BlendFour(__m128i over, __m128i under, __m128i alphas) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const __m128i evenAlphas = _mm_or_si128(alphas, _mm_slli_epi32(alphas, 16));
    const __m128i even = BlendWords(_mm_and_si128(over, lowBytes), _mm_and_si128(under, lowBytes), evenAlphas);
    const __m128i odd = BlendWords(_mm_srli_epi16(over, 8), _mm_srli_epi16(under, 8), alphas);
    return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

// A kernel that blends by an alpha for each pixel, which `AlphasOf` gives.
template <typename Alphas>
struct ByAlpha {
    __m128i operator()(__m128i over, __m128i under) const { return BlendFour(over, under, AlphasOf(over)); }

    Alphas AlphasOf;
};

// The alphas of a source that carries its own.
constexpr ByAlpha OWN_ALPHA{[](__m128i over) { return _mm_srli_epi32(over, 24); }};

// Most of a text or an icon is either clear or solid, and needs no arithmetic. Sixteen pixels are looked at together,
// which costs less than the look at every four that pictures without such parts would pay.
// With `topZero` the target's top bytes are all zero, so a solid block is written without reading what it covers.
template <bool topZero = false, typename Alphas>
void BlendSixteen(const ByAlpha<Alphas>& kernel, const Pixel* over, Pixel* under) {
    std::array<__m128i, 4> pixels;
    std::array<__m128i, 4> alphas;
    for (UINTN i = 0; i < 4; ++i) {
        pixels[i] = LoadFour(over + 4 * i);
        alphas[i] = kernel.AlphasOf(pixels[i]);
    }
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(alphas[0], alphas[1]), _mm_packs_epi32(alphas[2], alphas[3]));
    // The alphas from 128 up, which tell in one step that most blocks need the arithmetic.
    const int high = _mm_movemask_epi8(bytes);
    if (high == 0 && AllSet(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()))) {
        return;
    }
    if (high == 0xFFFF && AllSet(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1)))) {
        for (UINTN i = 0; i < 4; ++i) {
            StoreFour(under + 4 * i, topZero ? _mm_and_si128(pixels[i], _mm_set1_epi32(Pixel::RGB_MASK))
                                             : WithRgbOf(pixels[i], LoadFour(under + 4 * i)));
        }
        return;
    }
    for (UINTN i = 0; i < 4; ++i) {
        StoreFour(under + 4 * i, BlendFour(pixels[i], LoadFour(under + 4 * i), alphas[i]));
    }
}

template <typename Combine>
constexpr bool IS_BY_ALPHA = false;
template <typename Alphas>
constexpr bool IS_BY_ALPHA<ByAlpha<Alphas>> = true;

// All ones for each pixel of the key colour.
__m128i MatchKey(__m128i pixels, Color key) {
    return _mm_cmpeq_epi32(_mm_and_si128(pixels, _mm_set1_epi32(Pixel::RGB_MASK)), _mm_set1_epi32(key.Rgb()));
}

// Replaces the target by `combine(over, under)`, four pixels at a time.
template <bool topZero = false, typename Combine>
void CombineRows(Surface target, ConstSurface source, Point at, Combine combine) {
    target.ForEachRowUnder(source, at, [combine](std::span<Pixel> row, std::span<const Pixel> sourceRow) {
        Pixel* under = row.data();
        const Pixel* over = sourceRow.data();
        UINTN left = row.size();
        if constexpr (IS_BY_ALPHA<Combine>) {
            for (; left >= 16; left -= 16, under += 16, over += 16) {
                BlendSixteen<topZero>(combine, over, under);
            }
        }
#pragma unroll 4
        for (; left >= 4; left -= 4, under += 4, over += 4) {
            StoreFour(under, combine(LoadFour(over), LoadFour(under)));
        }
        for (; left > 0; --left, ++under, ++over) {
            *under = FirstOf(combine(LoadOne(*over), LoadOne(*under)));
        }
    });
}

// The same, comparing each row as it is written with the same row of `reference` until one differs, while both are
// still in the cache. Returns that row of the target, or its height if none differs.
template <typename Combine>
int CombineRowsComparing(Surface target, ConstSurface source, Point at, Combine combine, ConstSurface reference) {
    const Rect overlap = Rect::At(at, source.Extent()).Intersection(target.Bounds());
    if (reference.Extent() != target.Extent()) {
        CombineRows(target, source, at, combine);
        return overlap.Y;
    }
    const Surface under = target.Crop(overlap);
    const ConstSurface over = source.Crop(overlap.Translated(-at));
    const ConstSurface before = reference.Crop(overlap);
    for (int y = 0; y < under.Height(); ++y) {
        Pixel* written = under.Row(y).data();
        const Pixel* from = over.Row(y).data();
        const Pixel* old = before.Row(y).data();
        __m128i differ = _mm_setzero_si128();
        UINTN left = under.Row(y).size();
#pragma unroll 4
        for (; left >= 4; left -= 4, written += 4, from += 4, old += 4) {
            const __m128i result = combine(LoadFour(from), LoadFour(written));
            StoreFour(written, result);
            differ = _mm_or_si128(differ, _mm_xor_si128(result, LoadFour(old)));
        }
        bool differs = !AllSet(_mm_cmpeq_epi32(differ, _mm_setzero_si128()));
        for (; left > 0; --left, ++written, ++from, ++old) {
            *written = FirstOf(combine(LoadOne(*from), LoadOne(*written)));
            differs |= *written != *old;
        }
        if (differs) {
            CombineRows(under.Crop(Rect::FromEdges(0, y + 1, under.Width(), under.Height())), over, {0, -(y + 1)},
                        combine);
            return overlap.Y + y;
        }
    }
    return target.Height();
}

// Hands `run` the kernel of the mode.
template <typename Run>
auto BlendBody(const BlendMode& mode, Run run) {
    const __m128i alpha = _mm_set1_epi32(mode.Alpha);
    const Color key = mode.ColorKey;

    if (mode.PerPixelAlpha && mode.UseLayerAlpha) {
        return run(
            ByAlpha{[alpha](__m128i over) { return DivideBy255(_mm_mullo_epi16(_mm_srli_epi32(over, 24), alpha)); }});
    }
    if (mode.PerPixelAlpha) {
        return run(OWN_ALPHA);
    }
    if (mode.UseColorKey && mode.UseLayerAlpha) {
        return run(ByAlpha{[alpha, key](__m128i over) { return _mm_andnot_si128(MatchKey(over, key), alpha); }});
    }
    if (mode.UseColorKey) {
        return run(
            [key](__m128i over, __m128i under) { return Select(MatchKey(over, key), under, WithRgbOf(over, under)); });
    }
    if (mode.UseLayerAlpha) {
        return run([alpha](__m128i over, __m128i under) { return BlendFour(over, under, alpha); });
    }
    return run([](__m128i over, __m128i under) { return WithRgbOf(over, under); });
}

void BlendBody(Surface target, ConstSurface source, Point at, const BlendMode& mode) {
    BlendBody(mode, [&](auto combine) { CombineRows(target, source, at, combine); });
}

// True if red, green and blue of the source row, under a zero top byte, are the pixels of `old`.
bool RgbRowEquals(std::span<const Pixel> sourceRow, std::span<const Pixel> old) {
    const Pixel* from = sourceRow.data();
    const Pixel* before = old.data();
    UINTN left = sourceRow.size();
    const __m128i rgb = _mm_set1_epi32(Pixel::RGB_MASK);
    __m128i changes = _mm_setzero_si128();
#pragma unroll 4
    for (; left >= 4; left -= 4, from += 4, before += 4) {
        changes = _mm_or_si128(changes, _mm_xor_si128(_mm_and_si128(LoadFour(from), rgb), LoadFour(before)));
    }
    bool equal = AllSet(_mm_cmpeq_epi32(changes, _mm_setzero_si128()));
    for (; left > 0; --left) {
        equal &= (from++->Value & Pixel::RGB_MASK) == before++->Value;
    }
    return equal;
}

// Writes red and green and blue of the row with a zero top byte.
void StreamRgbRow(std::span<Pixel> row, std::span<const Pixel> sourceRow) {
    Pixel* written = row.data();
    const Pixel* from = sourceRow.data();
    UINTN left = row.size();
    // Streamed stores must be aligned to 16 bytes.
    for (; left > 0 && reinterpret_cast<UINTN>(written) % sizeof(__m128i) != 0; --left) {
        *written++ = from++->Value & Pixel::RGB_MASK;
    }
    const __m128i rgb = _mm_set1_epi32(Pixel::RGB_MASK);
#pragma unroll 4
    for (; left >= 4; left -= 4, written += 4, from += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(written), _mm_and_si128(LoadFour(from), rgb));
    }
    for (; left > 0; --left) {
        *written++ = from++->Value & Pixel::RGB_MASK;
    }
}

void SmoothEdges(Surface target, ConstSurface source, Point at, Color key) {
    const auto smoothFirstFrom = [&](Point point, Point step) {
        for (; const auto pixel = source.At(point); point = point + step) {
            if (ColorsDiffer(*pixel, key)) {
                target.Plot(at + point, MixEdgePixel(*pixel, target.At(at + point).value_or(key)));
                return;
            }
        }
    };
    for (int y = 0; y < source.Height(); ++y) {
        smoothFirstFrom({0, y}, {1, 0});
        smoothFirstFrom({source.Width() - 1, y}, {-1, 0});
    }
    for (int x = 0; x < source.Width(); ++x) {
        smoothFirstFrom({x, 0}, {0, 1});
        smoothFirstFrom({x, source.Height() - 1}, {0, -1});
    }
}

} // namespace

void BlendLayerInto(Surface target, ConstSurface source, Point at, const BlendMode& mode) {
    if (!mode.UseLayerAlpha || mode.Alpha != 0) {
        BlendBody(target, source, at, mode);
    }
    if (mode.SmoothEdges) {
        SmoothEdges(target, source, at, mode.ColorKey);
    }
}

int BlendLayerIntoComparing(Surface target, ConstSurface source, Point at, const BlendMode& mode,
                            ConstSurface reference) {
    return BlendBody(mode, [&](auto combine) { return CombineRowsComparing(target, source, at, combine, reference); });
}

int StreamRgbComparing(Surface target, ConstSurface source, Point at, ConstSurface reference) {
    const Rect overlap = Rect::At(at, source.Extent()).Intersection(target.Bounds());
    const Surface under = target.Crop(overlap);
    const ConstSurface over = source.Crop(overlap.Translated(-at));
    const bool comparable = reference.Extent() == target.Extent();
    const ConstSurface before = comparable ? reference.Crop(overlap) : ConstSurface{};
    int first = comparable ? target.Height() : overlap.Y;
    for (int y = 0; y < under.Height(); ++y) {
        if (first == target.Height()) {
            if (RgbRowEquals(over.Row(y), before.Row(y))) {
                continue;
            }
            first = overlap.Y + y;
        }
        StreamRgbRow(under.Row(y), over.Row(y));
    }
    // Later reads and the display see the streamed pixels.
    _mm_sfence();
    return first;
}

void BlendLayerIntoRgb(Surface target, ConstSurface source, Point at, const BlendMode& mode) {
    if (IsOpaque(mode)) {
        const __m128i rgb = _mm_set1_epi32(Pixel::RGB_MASK);
        CombineRows(target, source, at, [rgb](__m128i over, __m128i /*under*/) { return _mm_and_si128(over, rgb); });
    } else if (mode.PerPixelAlpha && !mode.UseLayerAlpha && !mode.SmoothEdges) {
        CombineRows<true>(target, source, at, OWN_ALPHA);
    } else {
        BlendLayerInto(target, source, at, mode);
    }
}

void BlitRectToSurface(Surface target, ConstSurface source, Point at, bool blend) {
    if (blend) {
        BlendBody(target, source, at, BLEND_PER_PIXEL);
    } else {
        target.Copy(source, at);
    }
}

Color MixEdgePixel(Color first, Color second) {
    const int weight = Luminance(first) < Luminance(second) ? 127 : 128;
    return CombineChannels(first, second, [weight](int one, int other) {
        return std::min(one, other) + weight * (std::max(one, other) - std::min(one, other)) / 255;
    });
}
