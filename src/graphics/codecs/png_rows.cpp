/*
 * Turns inflated data, arriving in pieces of varying size, into the pixels of an image. Write
 * collects bytes until a row is full. FinishRow then unfilters it against the row before, converts
 * it, puts its pixels in place and moves on to the next row or pass. StartPass sets the measures
 * of a pass, and Passes shrinks from the front as passes end. A plain image is a single pass with
 * steps of 1, so both kinds take the same path.
 */
#include "graphics/codecs/png_rows.h"

#include "graphics/codecs/png_filter.h"

namespace {

constexpr PngRows::Pass SINGLE_PASS[] = {{{0, 0}, {1, 1}}};
// Each entry has the first pixel of a pass and the steps to the next ones: the second takes
// columns 4, 12, 20 and so on of rows 0, 8, 16 and so on. Together the passes cover each pixel
// once.
constexpr PngRows::Pass ADAM7_PASSES[] = {
    {{0, 0}, {8, 8}}, {{4, 0}, {8, 8}}, {{0, 4}, {4, 8}}, {{2, 0}, {4, 4}},
    {{0, 2}, {2, 4}}, {{1, 0}, {2, 2}}, {{0, 1}, {1, 2}},
};

// Makes each pixel from its SIZE bytes.
template <UINTN SIZE, typename Convert>
void ConvertSamples(Bytes samples, std::span<Pixel> pixels, Convert convert) {
    const UINT8* sample = samples.first(pixels.size() * SIZE).data();
    for (Pixel& pixel : pixels) {
        pixel = convert(std::span<const UINT8, SIZE>{sample, SIZE});
        sample += SIZE;
    }
}

} // namespace

int PngFormat::BitsPerPixel() const {
    switch (ColorType) {
    case PngColorType::Grey:
        return BitDepth == 1 || BitDepth == 8 ? BitDepth : 0;
    case PngColorType::Rgb:
        return BitDepth == 8 || BitDepth == 16 ? 3 * BitDepth : 0;
    case PngColorType::Indexed:
        return BitDepth == 4 || BitDepth == 8 ? BitDepth : 0;
    case PngColorType::GreyAlpha:
        return BitDepth == 8 ? 16 : 0;
    case PngColorType::RgbAlpha:
        return BitDepth == 8 ? 32 : 0;
    }
    return 0;
}

PngRows::PngRows(const PngFormat& format, const Palette& palette, Surface image, DecodeFailure& failure)
    : Format{format}, Colors{&palette}, Image{image}, Failure{&failure},
      Passes{format.Interlaced ? std::span<const Pass>{ADAM7_PASSES} : SINGLE_PASS} {}

Result<PngRows> PngRows::Create(const PngFormat& format, const Palette& palette, Surface image,
                                DecodeFailure& failure) {
    PngRows rows{format, palette, image, failure};
    // The 1 is for the filter type. No pass is wider than the image, so buffers of this size serve
    // them all.
    const UINT64 longestRow = 1 + PackedRowSize(image.Width(), format.BitsPerPixel());
    rows.Row = TRY(Buffer<>::AllocateUninitialized(longestRow));
    rows.PreviousRow = TRY(Buffer<>::AllocateUninitialized(longestRow));
    rows.PassPixels = TRY(Buffer<Pixel>::AllocateUninitialized(format.Interlaced ? image.Width() : 0));
    // The buffers must exist by now, as StartPass clears PreviousRow.
    rows.StartPass();
    return rows;
}

EFI_STATUS PngRows::Write(Bytes piece) {
    while (!piece.empty()) {
        // Tested only while bytes are left, so a piece that ends exactly with the last row is
        // accepted.
        if (IsComplete()) {
            return Failure->Because(EFI_ABORTED, "image data beyond the last row");
        }
        // A piece may end within a row or span several, so no more is taken than the current row
        // lacks.
        const UINTN count = std::min(piece.size(), RowSize - Filled);
        std::ranges::copy(piece.first(count), Row.Span().subspan(Filled, count).begin());
        piece = piece.subspan(count);
        Filled += count;
        if (Filled == RowSize) {
            FinishRow();
        }
    }
    return EFI_SUCCESS;
}

void PngRows::StartPass() {
    // A pass without pixels has no data, not even filter types.
    while (!IsComplete() && !Image.Bounds().Contains(Passes.front().First)) {
        Passes = Passes.subspan(1);
    }
    if (IsComplete()) {
        return;
    }
    const auto [first, step] = Passes.front();
    // Rounded up, to count a last step that is cut short: a width of 13 with first column 4 and
    // step 8 gives 16 / 8 = 2 pixels, in columns 4 and 12.
    PassWidth = (Image.Width() - first.X + step.X - 1) / step.X;
    Y = first.Y;
    RowSize = 1 + PackedRowSize(PassWidth, Format.BitsPerPixel());
    // The filters take the row above the first one of a pass as zeros, not as the last row of the
    // pass before.
    std::ranges::fill(PreviousRow, 0);
}

void PngRows::FinishRow() {
    const MutableBytes samples = Row.Span().subspan(1, RowSize - 1);
    // Pixels smaller than a byte are filtered as whole bytes: 1 and 4 bits both round up to 1
    // byte.
    UnfilterPngRow(Row[0], samples, PreviousRow.Span().subspan(1), (Format.BitsPerPixel() + 7) / 8);

    const auto [first, step] = Passes.front();
    const std::span<Pixel> target = Image.Row(Y);
    // The passes with this step begin in column 0, so their pixels lie side by side and need no
    // detour through PassPixels.
    if (step.X == 1) {
        ConvertRow(samples, target);
    } else {
        ConvertRow(samples, PassPixels.Span().first(PassWidth));
        for (int index = 0; index < PassWidth; ++index) {
            target[first.X + index * step.X] = PassPixels[index];
        }
    }

    // The restored row becomes the neighbour of the next one. This must come before StartPass,
    // which would otherwise clear the wrong buffer.
    std::swap(Row, PreviousRow);
    Filled = 0;
    Y += step.Y;
    if (Y >= Image.Height()) {
        Passes = Passes.subspan(1);
        StartPass();
    }
}

void PngRows::ConvertRow(Bytes samples, std::span<Pixel> pixels) const {
    if (Format.ColorType == PngColorType::RgbAlpha) {
        ConvertSamples<4>(samples, pixels, [](auto in) { return Pixel::FromRgb(in[0], in[1], in[2], in[3]); });
    } else if (Format.ColorType == PngColorType::GreyAlpha) {
        ConvertSamples<2>(samples, pixels, [](auto in) { return Pixel::FromRgb(in[0], in[0], in[0], in[1]); });
    } else if (Format.ColorType != PngColorType::Rgb) {
        // Left here are palette images and grey ones, whose samples index the palette of greys.
        ExpandIndices(samples, Format.BitDepth, *Colors, pixels);
    } else if (Format.BitDepth == 8) {
        ConvertSamples<3>(samples, pixels, [](auto in) { return Pixel::FromRgb(in[0], in[1], in[2], 255); });
    } else {
        // Samples of 16 bits have their upper byte first, and the lower one is dropped: 0x12 0x34
        // becomes 0x12.
        ConvertSamples<6>(samples, pixels, [](auto in) { return Pixel::FromRgb(in[0], in[2], in[4], 255); });
    }
}
