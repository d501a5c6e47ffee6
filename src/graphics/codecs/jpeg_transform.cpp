#include "graphics/codecs/jpeg_transform.h"

#include <algorithm>

namespace {

using Lanes = JpegLanes;
using WideLanes = JpegWideLanes;
using Rows = std::array<Lanes, JPEG_BLOCK_SIDE>;

constexpr INT32 SQRT_HALF = 11585;

// Corrupt coefficients would overflow 32 bits.
constexpr INT64 Scale(INT64 value, INT64 factor) {
    return (value * factor) >> 14;
}

// The 8-point transform, halved, of the values that lie STRIDE apart from `first` on. For any coefficients.
template <UINTN STRIDE>
void Idct1D(JpegBlock& block, UINTN first) {
    const auto at = [&](UINTN index) -> INT16& { return block[first + index * STRIDE]; };
    const INT64 x0 = at(0), x1 = at(1), x2 = at(2), x3 = at(3), x4 = at(4), x5 = at(5), x6 = at(6), x7 = at(7);

    const INT64 e0 = Scale(x0, SQRT_HALF);
    const INT64 e4 = Scale(x4, SQRT_HALF);
    const INT64 e26 = Scale(x2 + x6, SQRT_HALF);
    const INT64 t2 = Scale(x2 + e26, 8867);
    const INT64 t6 = Scale(x2 - e26, 21407);
    const INT64 even[] = {e0 + e4 + t2, e0 - e4 + t6, e0 - e4 - t6, e0 + e4 - t2};

    const INT64 e35 = Scale(x3 + x5, SQRT_HALF);
    const INT64 e1357 = Scale(x1 + x3 + x5 + x7, SQRT_HALF);
    const INT64 w1 = Scale(x1 + x3 + e1357, 8867);
    const INT64 w3 = Scale(x1 + x3 - e1357, 21407);
    const INT64 odd[] = {Scale(x1 + e35 + w1, 8352), Scale(x1 - e35 + w3, 9852), Scale(x1 - e35 - w3, 14745),
                         Scale(x1 + e35 - w1, 41990)};

    for (UINTN index = 0; index < 4; ++index) {
        at(index) = static_cast<INT16>((even[index] + odd[index]) >> 1);
        at(7 - index) = static_cast<INT16>((even[index] - odd[index]) >> 1);
    }
}

// The same transform, eight at a time: lane i of the results is the transform of lane i of the values. In 16 bits,
// which every sum and product holds as long as no value lies beyond +-2048 (the values of real pictures do not).
constexpr INT16 LANES_LIMIT = 2048;

// The 32-bit product is made of its upper and its lower half. The factors above 32767 are taken as 16-bit numbers,
// 65536 less, and the upper half then corrected.
template <INT32 FACTOR>
Lanes Scale(Lanes value) {
    using Octet = INT16 __attribute__((vector_size(16)));
    using Unsigned = UINT16 __attribute__((ext_vector_type(JPEG_BLOCK_SIDE)));
    const Lanes factor = static_cast<INT16>(FACTOR);
    Lanes high = __builtin_bit_cast(
        Lanes, __builtin_ia32_pmulhw128(__builtin_bit_cast(Octet, value), __builtin_bit_cast(Octet, factor)));
    if constexpr (FACTOR > INT16_MAX) {
        high += value;
    }
    const Unsigned low = __builtin_bit_cast(Unsigned, value * factor);
    return high << 2 | __builtin_bit_cast(Lanes, low >> 14);
}

void Idct1D(Rows& x) {
    const Lanes e0 = Scale<SQRT_HALF>(x[0]);
    const Lanes e4 = Scale<SQRT_HALF>(x[4]);
    const Lanes e26 = Scale<SQRT_HALF>(x[2] + x[6]);
    const Lanes t2 = Scale<8867>(x[2] + e26);
    const Lanes t6 = Scale<21407>(x[2] - e26);
    const Lanes even[] = {e0 + e4 + t2, e0 - e4 + t6, e0 - e4 - t6, e0 + e4 - t2};

    const Lanes e35 = Scale<SQRT_HALF>(x[3] + x[5]);
    const Lanes s13 = x[1] + x[3];
    const Lanes e1357 = Scale<SQRT_HALF>(s13 + x[5] + x[7]);
    const Lanes w1 = Scale<8867>(s13 + e1357);
    const Lanes w3 = Scale<21407>(s13 - e1357);
    const Lanes odd[] = {Scale<8352>(x[1] + e35 + w1), Scale<9852>(x[1] - e35 + w3), Scale<14745>(x[1] - e35 - w3),
                         Scale<41990>(x[1] + e35 - w1)};

    for (UINTN index = 0; index < 4; ++index) {
        x[index] = (even[index] + odd[index]) >> 1;
        x[7 - index] = (even[index] - odd[index]) >> 1;
    }
}

void Transpose(Rows& rows) {
    Rows pairs;
    for (UINTN index = 0; index < 8; index += 2) {
        pairs[index] = __builtin_shufflevector(rows[index], rows[index + 1], 0, 8, 1, 9, 2, 10, 3, 11);
        pairs[index + 1] = __builtin_shufflevector(rows[index], rows[index + 1], 4, 12, 5, 13, 6, 14, 7, 15);
    }
    Rows quads;
    for (UINTN index = 0; index < 8; index += 4) {
        for (UINTN half = 0; half < 2; ++half) {
            const Lanes first = pairs[index + half];
            const Lanes second = pairs[index + half + 2];
            quads[index + 2 * half] = __builtin_shufflevector(first, second, 0, 1, 8, 9, 2, 3, 10, 11);
            quads[index + 2 * half + 1] = __builtin_shufflevector(first, second, 4, 5, 12, 13, 6, 7, 14, 15);
        }
    }
    for (UINTN index = 0; index < 4; ++index) {
        rows[2 * index] = __builtin_shufflevector(quads[index], quads[index + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        rows[2 * index + 1] = __builtin_shufflevector(quads[index], quads[index + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

Rows Load(const JpegBlock& block) {
    Rows rows;
    __builtin_memcpy(rows.data(), block.data(), sizeof(rows));
    return rows;
}

void Store(const Rows& rows, JpegBlock& block) {
    __builtin_memcpy(block.data(), rows.data(), sizeof(rows));
}

// Transforms each row of the block, or each column. The rows as they lie hold one value of each column in their
// lanes, so the rows are turned into columns for their own transform, and back.
template <bool COLUMNS>
void TransformEach(JpegBlock& block) {
    Rows rows = Load(block);
    if (!JpegLanesWithin(rows, LANES_LIMIT)) {
        for (UINTN first = 0; first < JPEG_BLOCK_SIDE; ++first) {
            COLUMNS ? Idct1D<JPEG_BLOCK_SIDE>(block, first) : Idct1D<1>(block, first * JPEG_BLOCK_SIDE);
        }
        return;
    }
    if constexpr (!COLUMNS) {
        Transpose(rows);
    }
    Idct1D(rows);
    if constexpr (!COLUMNS) {
        Transpose(rows);
    }
    Store(rows, block);
}

} // namespace

void InverseDct(JpegBlock& block) {
    // Most blocks of a smooth picture have only the mean, which both passes spread evenly.
    const bool onlyMean = std::all_of(block.begin() + 1, block.end(), [](INT16 value) { return value == 0; });
    if (onlyMean) {
        const INT64 row = Scale(block[0], SQRT_HALF) >> 1;
        block.fill(static_cast<INT16>(Scale(static_cast<INT16>(row), SQRT_HALF) >> 1));
        return;
    }
    TransformEach<false>(block);
    TransformEach<true>(block);
}

void YCbCrToRgb(JpegLanes y, JpegLanes cb, JpegLanes cr, Pixel* pixels) {
    const WideLanes luma = __builtin_convertvector(y, WideLanes);
    const JpegWideShifts shifts = JpegShiftsOf(cb, cr);
    PackJpegPixels(NarrowJpegLanes(luma + shifts.Blue), NarrowJpegLanes(luma + shifts.Green),
                   NarrowJpegLanes(luma + shifts.Red), pixels);
}
