/*
 * Packs the rows of a picture without gaps into a buffer with room for the whole encoding, lets
 * the encoder turn them into a BMP file in place, and cuts the buffer to the length it returns.
 */
#include "tests/host/support/bmp_file.h"

#include "graphics/codecs/bmp.h"

#include <cstring>

Buffer<> BmpFileOf(ConstSurface picture) {
    const Size size = picture.Extent();
    Buffer<> file = Buffer<>::AllocateUninitialized(BmpEncodingRoom(size)).value();
    const UINTN rowBytes = sizeof(Pixel) * size.Width;
    for (int y = 0; y < size.Height; ++y) {
        std::memcpy(file.data() + y * rowBytes, picture.Row(y).data(), rowBytes);
    }
    file.Truncate(EncodeBmpInPlace(file.Span(), size));
    return file;
}
