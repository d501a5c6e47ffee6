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

constexpr UINTN SOURCE_BYTES_PER_PIXEL = sizeof(Pixel);

UINTN RowSize(Size size) {
    return (size.Width * BYTES_PER_PIXEL + 3) / 4 * 4;
}

UINTN FileSize(Size size) {
    return sizeof(BmpHeader) + RowSize(size) * size.Height;
}

// A row of the file is never longer than one of four-byte pixels, and a pixel is read before its three bytes are
// written, so the rows shrink in place from the first on.
void PackRows(MutableBytes memory, Size size) {
    const UINTN rowSize = RowSize(size);
    for (int y = 0; y < size.Height; ++y) {
        const UINT8* in = memory.data() + y * SOURCE_BYTES_PER_PIXEL * size.Width;
        UINT8* out = memory.data() + y * rowSize;
        for (int x = 0; x < size.Width; ++x, in += SOURCE_BYTES_PER_PIXEL) {
            const UINT8 blue = in[0];
            const UINT8 green = in[1];
            const UINT8 red = in[2];
            *out++ = blue;
            *out++ = green;
            *out++ = red;
        }
        std::fill(out, memory.data() + (y + 1) * rowSize, 0);
    }
}

} // namespace

UINTN BmpEncodingRoom(Size size) {
    return std::max(SOURCE_BYTES_PER_PIXEL * size.Width * size.Height, FileSize(size));
}

UINTN EncodeBmpInPlace(MutableBytes memory, Size size) {
    const UINTN rowSize = RowSize(size);
    PackRows(memory, size);
    // The file starts with the bottom row.
    for (int top = 0, bottom = size.Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(memory.data() + top * rowSize, memory.data() + (top + 1) * rowSize,
                         memory.data() + bottom * rowSize);
    }
    std::memmove(memory.data() + sizeof(BmpHeader), memory.data(), rowSize * size.Height);
    const BmpHeader header{.FileSize = static_cast<UINT32>(FileSize(size)),
                           .Width = size.Width,
                           .Height = size.Height,
                           .ImageSize = static_cast<UINT32>(rowSize * size.Height)};
    std::ranges::copy(BytesOf(header), memory.begin());
    return FileSize(size);
}
