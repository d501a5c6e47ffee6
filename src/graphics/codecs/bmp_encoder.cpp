#include "graphics/codecs/bmp.h"

namespace {

constexpr UINTN BYTES_PER_PIXEL = 3;

#pragma pack(push, 1)
struct BmpHeader {
    CHAR8 Signature[2]{'B', 'M'};
    UINT32 FileSize;
    UINT32 Reserved = 0;
    UINT32 PixelOffset = sizeof(BmpHeader);
    UINT32 InfoSize = 40;
    INT32 Width;
    INT32 Height;
    UINT16 Planes = 1;
    UINT16 BitsPerPixel = 8 * BYTES_PER_PIXEL;
    UINT32 Compression = 0;
    UINT32 ImageSize;
    UINT32 ResolutionAndPalette[4]{};
};
#pragma pack(pop)
static_assert(sizeof(BmpHeader) == 54);

void EncodeRow(std::span<const Pixel> pixels, MutableBytes row) {
    auto out = row.begin();
    for (const Pixel pixel : pixels) {
        *out++ = pixel.Blue();
        *out++ = pixel.Green();
        *out++ = pixel.Red();
    }
    std::fill(out, row.end(), 0);
}

} // namespace

Result<Buffer<>> EncodeBmp(ConstSurface picture) {
    const UINTN rowSize = (picture.Width() * BYTES_PER_PIXEL + 3) / 4 * 4;
    const UINTN imageSize = rowSize * picture.Height();
    auto file = TRY(Buffer<>::AllocateUninitialized(sizeof(BmpHeader) + imageSize));
    const BmpHeader header{.FileSize = static_cast<UINT32>(file.size()),
                           .Width = picture.Width(),
                           .Height = picture.Height(),
                           .ImageSize = static_cast<UINT32>(imageSize)};
    std::ranges::copy(BytesOf(header), file.begin());
    for (int y = 0; y < picture.Height(); ++y) {
        EncodeRow(picture.Row(y), file.Span().subspan(file.size() - (y + 1) * rowSize, rowSize));
    }
    return file;
}
