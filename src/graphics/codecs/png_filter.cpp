/*
 * Restores one row in place by adding to each byte a prediction from neighbours that are already
 * restored. UnfilterPngRow selects the code for the pixel size, and Unfilter the prediction.
 * Except for the filter that looks only upwards, AddPrediction goes through the row from left to
 * right, as each pixel needs the finished one before it.
 */
#include "graphics/codecs/png_filter.h"

#include <algorithm>
#include <functional>

namespace {

enum PngFilter { FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_AVERAGE, FILTER_PAETH };

// A pixel depends on the one before it, but its bytes do not depend on each other: they are worked on side by side.
using PixelBytes = UINT8 __attribute__((ext_vector_type(8)));
using Samples = INT16 __attribute__((ext_vector_type(8)));

template <UINTN SIZE>
Samples LoadSamples(const UINT8* from) {
    // Exactly SIZE bytes are read, so the last pixel does not reach beyond the row; the unused
    // lanes stay 0.
    UINT64 bytes = 0;
    __builtin_memcpy(&bytes, from, SIZE);
    return __builtin_convertvector(__builtin_bit_cast(PixelBytes, bytes), Samples);
}

template <UINTN SIZE>
void StoreSamples(Samples samples, UINT8* to) {
    const auto bytes = __builtin_bit_cast(UINT64, __builtin_convertvector(samples, PixelBytes));
    __builtin_memcpy(to, &bytes, SIZE);
}

// Whichever neighbour is nearest to left + above - corner; of equally near ones, the first.
Samples PaethPredictor(Samples left, Samples above, Samples corner) {
    // With left 10, above 20 and corner 12 the sum is 18. The distances are 8, 2 and 6, so above
    // is chosen. They can be negative before the absolute value, hence the signed 16-bit lanes.
    const Samples toLeft = __builtin_elementwise_abs(above - corner);
    const Samples toAbove = __builtin_elementwise_abs(left - corner);
    const Samples toCorner = __builtin_elementwise_abs(above - corner + left - corner);
    return toLeft <= __builtin_elementwise_min(toAbove, toCorner) ? left : (toAbove <= toCorner ? above : corner);
}

template <UINTN SIZE, typename Predict>
void AddPrediction(MutableBytes row, Bytes rowAbove, Predict predict) {
    // The first pixel has nothing to its left, which counts as zeros.
    Samples left = 0;
    Samples corner = 0;
    for (UINTN offset = 0; offset + SIZE <= row.size(); offset += SIZE) {
        UINT8* const pixel = row.subspan(offset, SIZE).data();
        const Samples above = LoadSamples<SIZE>(rowAbove.subspan(offset, SIZE).data());
        // Sums wrap at 256: a stored 250 and a prediction of 10 give 4. The mask is needed before
        // the value serves as `left` of the next pixel.
        left = (LoadSamples<SIZE>(pixel) + predict(left, above, corner)) & 0xFF;
        StoreSamples<SIZE>(left, pixel);
        corner = above;
    }
}

template <UINTN SIZE>
void Unfilter(UINT8 filter, MutableBytes row, Bytes rowAbove) {
    switch (filter) {
    case FILTER_SUB:
        return AddPrediction<SIZE>(row, rowAbove, [](Samples left, Samples, Samples) { return left; });
    case FILTER_UP:
        // No byte here depends on another of the same row, so the pixel size does not matter.
        std::transform(row.begin(), row.end(), rowAbove.begin(), row.begin(), std::plus<UINT8>{});
        return;
    case FILTER_AVERAGE:
        // The sum is halved in 16 bits and keeps its carry: 255 and 254 give 254.
        return AddPrediction<SIZE>(row, rowAbove,
                                   [](Samples left, Samples above, Samples) { return (left + above) >> 1; });
    case FILTER_PAETH:
        return AddPrediction<SIZE>(row, rowAbove, PaethPredictor);
    default:
        return;
    }
}

} // namespace

void UnfilterPngRow(UINT8 filter, MutableBytes row, Bytes above, int bytesPerPixel) {
    above = above.first(row.size());
    switch (bytesPerPixel) {
    case 1:
        return Unfilter<1>(filter, row, above);
    case 2:
        return Unfilter<2>(filter, row, above);
    case 3:
        return Unfilter<3>(filter, row, above);
    case 4:
        return Unfilter<4>(filter, row, above);
    default:
        return Unfilter<6>(filter, row, above);
    }
}
