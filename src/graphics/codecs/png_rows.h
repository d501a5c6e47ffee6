// Builds the pixels of a PNG image from its decompressed data: undoes the filter of each row and places its pixels.
#pragma once

#include "graphics/codecs/common.h"
#include "graphics/codecs/inflate.h"

enum class PngColorType : UINT8 { Grey = 0, Rgb = 2, Indexed = 3, GreyAlpha = 4, RgbAlpha = 6 };

struct PngFormat {
    Size Extent;
    int BitDepth = 0;
    PngColorType ColorType = PngColorType::Grey;
    bool Interlaced = false;

    // 0 for a colour type and depth that are not supported.
    int BitsPerPixel() const;
};

class PngRows final : public InflateSink {
public:
    // The palette, the image and `failure` must outlive the object.
    static Result<PngRows> Create(const PngFormat& format, const Palette& palette, Surface image,
                                  DecodeFailure& failure);

    // EFI_ABORTED for data beyond the last row.
    EFI_STATUS Write(Bytes piece) override;
    bool IsComplete() const { return Passes.empty(); }

    // The pixels of the image that one pass carries.
    struct Pass {
        Point First;
        Point Step;
    };

private:
    PngRows(const PngFormat& format, const Palette& palette, Surface image, DecodeFailure& failure);

    void StartPass();
    void FinishRow();
    void ConvertRow(Bytes samples, std::span<Pixel> pixels) const;

    PngFormat Format;
    const Palette* Colors;
    Surface Image;
    DecodeFailure* Failure;

    // The first one is under way.
    std::span<const Pass> Passes;
    int PassWidth = 0;
    int Y = 0;

    // Both begin with the row's filter type.
    Buffer<> Row;
    Buffer<> PreviousRow;
    UINTN RowSize = 0;
    UINTN Filled = 0;
    // The pixels of an interlaced row, before they are spread across the image.
    Buffer<Pixel> PassPixels;
};
