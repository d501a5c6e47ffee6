#include "graphics/blur.h"

#include "graphics/image.h"
#include "graphics/pixel_vector.h"
#include "uefi/memory.h"

#include <bit>

namespace {

// With fewer than 128 pixels in a window, its sums fit 16 bits and Divider is exact.
constexpr int LARGEST_WINDOW_SIDE = 11;

// The four channels of a pixel, 16 bits each, so that one addition sums them all.
using ChannelSums = UINT64;

ChannelSums ChannelsOf(Pixel pixel) {
    return _mm_cvtsi128_si64(WidenLow(LoadOne(pixel)));
}

// Divides 16-bit sums of `count` bytes by `count`, rounding down.
class Divider {
public:
    explicit Divider(UINT32 count) {
        // A factor for 1 would need 17 bits; 65535 is exact if the byte is raised by one first.
        const int shift = count == 1 ? 0 : std::bit_width(count - 1) - 1;
        const UINT32 factor = count == 1 ? 0xFFFF : ((0x10000U << shift) + count - 1) / count;
        Bias = _mm_set1_epi16(count == 1 ? 1 : 0);
        Factor = _mm_set1_epi16(static_cast<short>(factor));
        Shift = _mm_cvtsi32_si128(shift);
    }

    __m128i operator()(__m128i sums) const {
        return _mm_srl_epi16(_mm_mulhi_epu16(_mm_add_epi16(sums, Bias), Factor), Shift);
    }

private:
    __m128i Bias;
    __m128i Factor;
    __m128i Shift;
};

// Adds one row to the sums of the columns and takes another out.
void SlideColumns(ChannelSums* sums, const Pixel* entering, const Pixel* leaving, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i in = LoadFour(entering + x);
        const __m128i out = LoadFour(leaving + x);
        StoreFour(sums + x, _mm_add_epi16(LoadFour(sums + x), _mm_sub_epi16(WidenLow(in), WidenLow(out))));
        StoreFour(sums + x + 2, _mm_add_epi16(LoadFour(sums + x + 2), _mm_sub_epi16(WidenHigh(in), WidenHigh(out))));
    }
    for (; x < width; ++x) {
        sums[x] += ChannelsOf(entering[x]) - ChannelsOf(leaving[x]);
    }
}

// Writes the means of windows `side` columns wide, of which each column holds `rows` pixels.
void AverageRow(std::span<Pixel> row, const ChannelSums* sums, int side, int rows) {
    const int width = static_cast<int>(row.size());
    const int before = side / 2;
    const auto averageOne = [&](int x) {
        const int first = std::max(x - before, 0);
        const int end = std::min(x - before + side, width);
        ChannelSums total = 0;
        for (int column = first; column < end; ++column) {
            total += sums[column];
        }
        const __m128i mean = Divider((end - first) * rows)(_mm_cvtsi64_si128(total));
        row[x].SetRgb(FirstOf(_mm_packus_epi16(mean, mean)));
    };

    int x = 0;
    for (; x < std::min(before, width); ++x) {
        averageOne(x);
    }
    const Divider divide(side * rows);
    for (; x + 3 - before + side <= width; x += 4) {
        const ChannelSums* window = sums + (x - before);
        __m128i low = LoadFour(window);
        __m128i high = LoadFour(window + 2);
        for (int column = 1; column < side; ++column) {
            low = _mm_add_epi16(low, LoadFour(window + column));
            high = _mm_add_epi16(high, LoadFour(window + column + 2));
        }
        Pixel* pixels = row.data() + x;
        StoreFour(pixels, WithRgbOf(_mm_packus_epi16(divide(low), divide(high)), LoadFour(pixels)));
    }
    for (; x < width; ++x) {
        averageOne(x);
    }
}

bool IsTransparent(Pixel pixel) {
    return pixel.Alpha() == 0 || !ColorsDiffer(pixel, TransparentKey);
}

} // namespace

EFI_STATUS BoxBlur(Surface surface, Size window) {
    if (surface.IsEmpty()) {
        return EFI_SUCCESS;
    }
    const int width = surface.Width();
    const int height = surface.Height();
    const int windowWidth = std::clamp(window.Width, 1, LARGEST_WINDOW_SIDE);
    const int windowHeight = std::clamp(window.Height, 1, LARGEST_WINDOW_SIDE);
    const int above = windowHeight / 2;
    const int below = windowHeight - above - 1;

    auto sums = TRY(Buffer<ChannelSums>::Allocate(width));
    // The rows that are blurred but still inside the window, as they were; and a black one for rows off the surface.
    const int kept = above + 1;
    auto scratch = TRY(Buffer<Pixel>::Allocate(static_cast<UINTN>(width) * (kept + 1), 0));
    const Surface originals{scratch, {width, kept + 1}};
    const Pixel* black = originals.Row(kept).data();

    for (int y = -below; y < height; ++y) {
        const Pixel* entering = y + below < height ? surface.Row(y + below).data() : black;
        SlideColumns(sums.data(), entering, y >= kept ? originals.Row(y % kept).data() : black, width);
        if (y >= 0) {
            std::ranges::copy(surface.Row(y), originals.Row(y % kept).begin());
            const int rows = std::min(y + below + 1, height) - std::max(y - above, 0);
            AverageRow(surface.Row(y), sums.data(), windowWidth, rows);
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS BlurRect(Surface surface, Rect area) {
    return BoxBlur(surface.Crop(area), {3, 3});
}

EFI_STATUS BlurOpaque3x3(Surface surface) {
    auto copy = TRY(PixelBuffer::CopyOf(surface));
    const Surface blurred = copy.View();
    blurred.ForEachPixel([](Pixel& pixel) {
        if (IsTransparent(pixel)) {
            pixel = Pixel::FromRgb(pixel.Red() / 5, pixel.Green() / 5, pixel.Blue() / 5);
        }
    });
    TRY(BoxBlur(blurred, {3, 3}));
    surface.ForEachPixelUnder(blurred, {}, [](Pixel& pixel, Pixel mean) {
        if (!IsTransparent(pixel)) {
            pixel.SetRgb(mean);
        }
    });
    return EFI_SUCCESS;
}
