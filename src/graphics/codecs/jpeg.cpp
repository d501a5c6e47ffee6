/*
 * Turns a JPEG file in memory into an image. DecodeJpeg checks the signature, has the markers
 * parsed into a header, weighs the image size against the data and runs the ScanDecoder variant
 * that fits the chroma sampling. That decoder goes over the image unit by unit, left to right and
 * top to bottom, decoding the blocks of each unit before painting it. The order matters, since the
 * entropy reader's position and the DC predictors carry over from one unit to the next.
 */
#include "graphics/codecs/jpeg.h"

#include "graphics/codecs/common.h"
#include "graphics/codecs/jpeg_entropy.h"

namespace {

constexpr INT16 LUMA_LEVEL_SHIFT = 128;

// Decodes the scan one coding unit at a time: SCALE x SCALE blocks of luma, and one each of the two chromas, whose
// samples are repeated to cover them.
template <int SCALE>
class ScanDecoder {
public:
    explicit ScanDecoder(const JpegHeader& header) : Header{header}, Entropy{header} {}

    void Decode(Surface image) {
        UINT32 units = 0;
        for (int y = 0; y < image.Height(); y += UNIT_SIDE) {
            for (int x = 0; x < image.Width(); x += UNIT_SIDE) {
                DecodeUnit();
                PaintUnit(image.Crop({x, y, UNIT_SIDE, UNIT_SIDE}));
                ++units;
                // Behind a restart marker the DC values are coded from zero again. With an
                // interval of 4 the marker is looked for after units 4, 8 and so on; where none is
                // found, the predictors carry on.
                if (Header.RestartInterval != 0 && units % Header.RestartInterval == 0 && Entropy.SkipRestartMarker()) {
                    Predictors = {};
                }
            }
        }
    }

private:
    static constexpr int UNIT_SIDE = SCALE * JPEG_BLOCK_SIDE;

    void DecodeUnit() {
        // The scan interleaves its blocks in this order: luma row by row, then blue, then red.
        for (JpegBlock& block : Luma) {
            DecodeBlock(Header.Luma, Predictors.Luma, block);
        }
        DecodeBlock(Header.Chroma, Predictors.Blue, Blue);
        DecodeBlock(Header.Chroma, Predictors.Red, Red);
    }

    void DecodeBlock(const JpegTables& tables, INT16& predictor, JpegBlock& block) {
        Entropy.DecodeBlock(tables, predictor, block);
        InverseDct(block);
    }

    // A row of chroma samples, and what they add to the luma when 16 bits hold that.
    struct ChromaRow {
        JpegLanes Blue;
        JpegLanes Red;
        bool Narrow;
        JpegChromaShifts Shifts;
    };

    ChromaRow ChromaRowAt(int y) const {
        const JpegLanes blue = BlockRow(Blue, y);
        const JpegLanes red = BlockRow(Red, y);
        const bool narrow = HasNarrowShifts(blue, red);
        return {blue, red, narrow, narrow ? NarrowShifts(blue, red) : JpegChromaShifts{}};
    }

    // The target is smaller than a unit at the right and bottom edges of the image.
    void PaintUnit(Surface target) const {
        ChromaRow chroma;
        for (int y = 0; y < target.Height(); ++y) {
            // With a SCALE of 2, rows 0 and 1 share chroma row 0, and rows 14 and 15 share row 7.
            // Row 0 fills `chroma` before its first use.
            if (y % SCALE == 0) {
                chroma = ChromaRowAt(y / SCALE);
            }
            const std::span<Pixel> pixels = target.Row(y);
            if (pixels.size() == UNIT_SIDE) [[likely]] {
                PaintRow(y, chroma, pixels.data());
                continue;
            }
            // PaintRow writes UNIT_SIDE pixels whatever the target's width, so a narrower row goes
            // through a buffer. In an image 20 pixels wide, a second unit of 16 keeps only its
            // first 4.
            std::array<Pixel, UNIT_SIDE> row;
            PaintRow(y, chroma, row.data());
            std::ranges::copy(std::span{row}.first(pixels.size()), pixels.begin());
        }
    }

    void PaintRow(int y, const ChromaRow& chroma, Pixel* pixels) const {
        for (int column = 0; column < SCALE; ++column) {
            // With a SCALE of 2, row 11 and column 1 give block 11 / 8 * 2 + 1 = 3, the lower
            // right one, and row 3 within it.
            const JpegBlock& luma = Luma[y / JPEG_BLOCK_SIDE * SCALE + column];
            const JpegLanes samples = BlockRow(luma, y % JPEG_BLOCK_SIDE) + LUMA_LEVEL_SHIFT;
            Pixel* const to = pixels + column * JPEG_BLOCK_SIDE;
            if (chroma.Narrow) [[likely]] {
                const JpegChromaShifts& shifts = chroma.Shifts;
                YCbCrToRgb(
                    samples,
                    {Covering(shifts.Red, column), Covering(shifts.Green, column), Covering(shifts.Blue, column)}, to);
            } else {
                YCbCrToRgb(samples, Covering(chroma.Blue, column), Covering(chroma.Red, column), to);
            }
        }
    }

    static JpegLanes BlockRow(const JpegBlock& block, int y) {
        JpegLanes row;
        __builtin_memcpy(&row, &block[y * JPEG_BLOCK_SIDE], sizeof(row));
        return row;
    }

    // The chroma samples of one luma block's row.
    static JpegLanes Covering(JpegLanes chroma, int column) {
        if constexpr (SCALE == 1) {
            return chroma;
        } else {
            // The left block takes chroma samples 0 to 3 and the right one 4 to 7, each sample
            // twice.
            return column == 0 ? __builtin_shufflevector(chroma, chroma, 0, 0, 1, 1, 2, 2, 3, 3)
                               : __builtin_shufflevector(chroma, chroma, 4, 4, 5, 5, 6, 6, 7, 7);
        }
    }

    struct DcValues {
        INT16 Luma = 0;
        INT16 Blue = 0;
        INT16 Red = 0;
    };

    const JpegHeader& Header;
    JpegEntropyDecoder Entropy;
    DcValues Predictors;
    std::array<JpegBlock, SCALE * SCALE> Luma;
    JpegBlock Blue;
    JpegBlock Red;
};

} // namespace

bool IsJpeg(Bytes data) {
    return HasSignature(data, "\xFF\xD8");
}

Result<ImageRecord> DecodeJpeg(Bytes data, DecodeFailure& failure) {
    if (!IsJpeg(data)) {
        return failure.Because(EFI_UNSUPPORTED, "no JPEG signature");
    }
    const auto header = TRY(TryMake<JpegHeader>());
    TRY(JpegParseMarkers(data, *header, failure));
    // No memory is spent on a size that the data cannot fill: a block of 64 pixels takes at least two bits.
    constexpr UINT64 MOST_PIXELS_PER_BYTE = 256;
    // A scan of 1000 bytes allows 256,000 pixels: 640 x 400 passes, 640 x 401 does not. The cast
    // keeps the product from being computed in fewer than 64 bits.
    if (header->Scan.size() * MOST_PIXELS_PER_BYTE <
        static_cast<UINT64>(header->Extent.Width) * header->Extent.Height) {
        return failure.Because(EFI_UNSUPPORTED, "image larger than its data");
    }

    // The memory can start uninitialised because Decode paints every pixel, even when the scan
    // ends early.
    PixelBuffer pixels = TRY(PixelBuffer::AllocateUninitialized(header->Extent));
    if (header->Subsampled) {
        ScanDecoder<2>{*header}.Decode(pixels);
    } else {
        ScanDecoder<1>{*header}.Decode(pixels);
    }
    return ImageRecord{std::move(pixels)};
}

Result<ImageRecord> DecodeJpeg(Bytes data) {
    DecodeFailure failure;
    return DecodeJpeg(data, failure);
}
