#include "graphics/codecs/jpeg_transform.h"

namespace {

// Corrupt coefficients would overflow 32 bits.
constexpr INT64 Scale(INT64 value, INT64 factor) {
    return (value * factor) >> 14;
}

constexpr INT64 SQRT_HALF = 11585;

// The 8-point transform, halved, of the values that lie STRIDE apart from `first` on.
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

} // namespace

void InverseDct(JpegBlock& block) {
    for (UINTN first = 0; first < block.size(); first += JPEG_BLOCK_SIDE) {
        // Most rows are all zero, and would stay so.
        UINT64 halves[2];
        __builtin_memcpy(halves, &block[first], sizeof(halves));
        if ((halves[0] | halves[1]) != 0) {
            Idct1D<1>(block, first);
        }
    }
    for (UINTN column = 0; column < JPEG_BLOCK_SIDE; ++column) {
        Idct1D<JPEG_BLOCK_SIDE>(block, column);
    }
}
