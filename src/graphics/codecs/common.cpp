#include "graphics/codecs/common.h"

bool HasSignature(Bytes data, std::string_view signature) {
    return data.size() >= signature.size() && std::ranges::equal(data.first(signature.size()), ElementBytes(signature));
}

Result<Size> CheckImageSize(UINT32 width, UINT32 height, DecodeFailure& failure) {
    constexpr UINT32 PIXEL_LIMIT = 0x40000000;
    if (width >= PIXEL_LIMIT || height >= PIXEL_LIMIT || UINT64{width} * height >= PIXEL_LIMIT) {
        return failure.Because(EFI_UNSUPPORTED, "image too large");
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

void ReadRgbPalette(Bytes triplets, Palette& palette, UINT8 alpha) {
    palette.fill(0);
    for (UINTN index = 0; index < std::min(triplets.size() / 3, palette.size()); ++index) {
        palette[index] = Pixel::FromRgb(triplets[3 * index], triplets[3 * index + 1], triplets[3 * index + 2], alpha);
    }
}

void ExpandIndices(Bytes indices, int bitsPerPixel, const Palette& palette, std::span<Pixel> pixels) {
    if (bitsPerPixel == 8) {
        std::ranges::transform(indices.first(pixels.size()), pixels.begin(),
                               [&](UINT8 index) { return palette[index]; });
        return;
    }
    for (UINTN x = 0; x < pixels.size(); ++x) {
        pixels[x] = palette[PackedIndex(indices, x, bitsPerPixel)];
    }
}
