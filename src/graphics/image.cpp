/*
 * Allocates pixel buffers, then fills them by copying a surface or with one colour.
 */
#include "graphics/image.h"

Result<PixelBuffer> PixelBuffer::AllocateUninitialized(Size size) {
    PixelBuffer buffer;
    // An empty size skips the allocation and succeeds with the default, empty buffer.
    if (!size.IsEmpty()) {
        // Both factors are widened first, so the product is not formed in int.
        const UINTN count = static_cast<UINTN>(size.Width) * static_cast<UINTN>(size.Height);
        buffer.Pixels = TRY(Buffer<Pixel>::AllocateUninitialized(count));
        buffer.Dimensions = size;
    }
    return buffer;
}

Result<PixelBuffer> PixelBuffer::CopyOf(ConstSurface source) {
    PixelBuffer buffer = TRY(AllocateUninitialized(source.Extent()));
    buffer.View().Copy(source);
    return buffer;
}

Result<PixelBuffer> AllocatePixels(Size size, Pixel fill) {
    PixelBuffer buffer = TRY(PixelBuffer::AllocateUninitialized(size));
    buffer.View().Fill(fill);
    return buffer;
}
