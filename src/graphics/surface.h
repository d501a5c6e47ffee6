// The view through which all pixels are read and drawn. No operation reaches outside it, whatever the coordinates.
#pragma once

#include "graphics/geometry.h"
#include "graphics/pixel.h"
#include "graphics/pixel_vector.h"

#include <optional>
#include <span>
#include <type_traits>

// Like a span, a surface owns nothing and is passed by value.
template <typename PixelType>
class BasicSurface {
public:
    constexpr BasicSurface() = default;

    // Rows packed top to bottom. Rows for which `pixels` is too short are not part of the surface.
    constexpr BasicSurface(std::span<PixelType> pixels, Size size) {
        if (!size.IsEmpty()) {
            const auto width = static_cast<UINTN>(size.Width);
            const UINTN height = std::min(static_cast<UINTN>(size.Height), pixels.size() / width);
            *this = {pixels.data(), {size.Width, static_cast<int>(height)}, width};
        }
    }

    constexpr operator BasicSurface<const Pixel>() const
        requires(!std::is_const_v<PixelType>)
    {
        return {First, Dimensions, Pitch};
    }

    constexpr int Width() const { return Dimensions.Width; }
    constexpr int Height() const { return Dimensions.Height; }
    constexpr Size Extent() const { return Dimensions; }
    constexpr Rect Bounds() const { return Rect::Of(Dimensions); }
    constexpr bool IsEmpty() const { return Dimensions.IsEmpty(); }

    // The first pixel and the pixels from one row to the next, for handing the surface to a protocol.
    constexpr PixelType* Data() const { return First; }
    constexpr UINTN Stride() const { return Pitch; }

    // Empty for a row outside the surface.
    constexpr std::span<PixelType> Row(int y) const {
        if (y < 0 || y >= Height()) {
            return {};
        }
        return {Address({0, y}), static_cast<UINTN>(Width())};
    }

    // The part of the area that lies on the surface. Its origin is the corner of that part, not of the area.
    constexpr BasicSurface Crop(Rect area) const {
        const Rect visible = area.Intersection(Bounds());
        return visible.IsEmpty() ? BasicSurface{} : BasicSurface{Address(visible.Origin()), visible.Extent(), Pitch};
    }

    constexpr std::optional<Pixel> At(Point point) const {
        return Bounds().Contains(point) ? std::optional<Pixel>{*Address(point)} : std::nullopt;
    }

    // Writes red, green and blue of one pixel.
    constexpr void Plot(Point point, Color color) const {
        if (Bounds().Contains(point)) {
            Address(point)->SetRgb(color);
        }
    }

    // Calls `visit(pixel)` for every pixel, row by row.
    template <typename Visit>
    constexpr void ForEachPixel(Visit visit) const {
        for (int y = 0; y < Height(); ++y) {
            for (PixelType& pixel : Row(y)) {
                visit(pixel);
            }
        }
    }

    // Places `source` with its origin at `at` and calls `visit(row, sourceRow)` with the two equally long spans of
    // every row in which they overlap.
    template <typename Visit>
    constexpr void ForEachRowUnder(BasicSurface<const Pixel> source, Point at, Visit visit) const {
        const Rect overlap = Rect::At(at, source.Extent()).Intersection(Bounds());
        const BasicSurface under = Crop(overlap);
        const BasicSurface<const Pixel> over = source.Crop(overlap.Translated(-at));
        for (int y = 0; y < overlap.Height; ++y) {
            visit(under.Row(y), over.Row(y));
        }
    }

    // The same, calling `visit(pixel, sourcePixel)` for every pixel of the overlap.
    template <typename Visit>
    constexpr void ForEachPixelUnder(BasicSurface<const Pixel> source, Point at, Visit visit) const {
        ForEachRowUnder(source, at, [&visit](std::span<PixelType> row, std::span<const Pixel> sourceRow) {
            const Pixel* from = sourceRow.data();
            for (PixelType& pixel : row) {
                visit(pixel, *from++);
            }
        });
    }

    // Fill and Copy write all four bytes of a pixel; FillRgb and CopyRgb keep the top one.
    constexpr void Fill(Pixel value) const {
        ForEachPixel([value](Pixel& pixel) { pixel = value; });
    }
    constexpr void FillRgb(Color color) const {
        ForEachPixel([color](Pixel& pixel) { pixel.SetRgb(color); });
    }
    // Row by row with the copy that reads ahead, which stays fast where both rows lie at the same place within a page.
    constexpr void Copy(BasicSurface<const Pixel> source, Point at = {}) const {
        ForEachRowUnder(source, at, [](std::span<Pixel> row, std::span<const Pixel> sourceRow) {
            CopyPixels(row.data(), sourceRow.data(), row.size());
        });
    }
    constexpr void CopyRgb(BasicSurface<const Pixel> source, Point at = {}) const {
        ForEachPixelUnder(source, at, [](Pixel& pixel, Pixel from) { pixel.SetRgb(from); });
    }

private:
    template <typename>
    friend class BasicSurface;

    constexpr BasicSurface(PixelType* pixels, Size size, UINTN stride)
        : First{pixels}, Dimensions{size}, Pitch{stride} {}

    constexpr PixelType* Address(Point point) const {
        return First + static_cast<UINTN>(point.Y) * Pitch + static_cast<UINTN>(point.X);
    }

    PixelType* First = nullptr;
    Size Dimensions;
    UINTN Pitch = 0;
};

using Surface = BasicSurface<Pixel>;
using ConstSurface = BasicSurface<const Pixel>;
