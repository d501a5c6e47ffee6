// Pixels that have an owner: a buffer to draw in, and a decoded image.
#pragma once

#include "graphics/surface.h"
#include "uefi/memory.h"

// Rows packed top to bottom in pool memory. Empty when default-constructed or moved from.
class PixelBuffer {
public:
    constexpr PixelBuffer() = default;

    // For a caller that is about to write every pixel; others use AllocatePixels.
    static Result<PixelBuffer> AllocateUninitialized(Size size);
    static Result<PixelBuffer> CopyOf(ConstSurface source);

    bool IsEmpty() const { return Pixels.empty(); }
    Size Extent() const { return IsEmpty() ? Size{} : Dimensions; }
    int Width() const { return Extent().Width; }
    int Height() const { return Extent().Height; }
    Rect Bounds() const { return Rect::Of(Extent()); }

    Surface View() { return {Pixels.Span(), Dimensions}; }
    ConstSurface View() const { return {Pixels.Span(), Dimensions}; }
    operator Surface() & { return View(); }
    operator ConstSurface() const { return View(); }

private:
    Buffer<Pixel> Pixels;
    Size Dimensions;
};

// A buffer whose unpainted pixels are transparent. An empty size gives an empty buffer.
Result<PixelBuffer> AllocatePixels(Size size, Pixel fill = TransparentKey);

struct ImageRecord {
    PixelBuffer Pixels;
    // Whether the top byte of a pixel is its alpha.
    bool HasAlpha = false;

    bool IsEmpty() const { return Pixels.IsEmpty(); }
    Size Extent() const { return Pixels.Extent(); }
    int Width() const { return Pixels.Width(); }
    int Height() const { return Pixels.Height(); }
};
