// The 32-bit pixel of the graphics output protocol, which also serves as a colour.
#pragma once

#include "uefi/types.h"

// 0xAARRGGBB. The top byte is an alpha only where the producer of the pixels says so; drawing leaves it alone.
struct Pixel {
    static constexpr UINT32 RGB_MASK = 0x00FFFFFF;

    UINT32 Value;

    Pixel() = default;
    // Implicit, so that colours can be written as 0xRRGGBB.
    constexpr Pixel(UINT32 value) : Value{value} {}

    // Every argument is in 0..255.
    static constexpr Pixel FromRgb(UINT32 red, UINT32 green, UINT32 blue, UINT32 alpha = 0) {
        return alpha << 24 | red << 16 | green << 8 | blue;
    }

    constexpr UINT8 Blue() const { return static_cast<UINT8>(Value); }
    constexpr UINT8 Green() const { return static_cast<UINT8>(Value >> 8); }
    constexpr UINT8 Red() const { return static_cast<UINT8>(Value >> 16); }
    constexpr UINT8 Alpha() const { return static_cast<UINT8>(Value >> 24); }
    constexpr UINT32 Rgb() const { return Value & RGB_MASK; }

    constexpr Pixel WithAlpha(UINT8 alpha) const { return UINT32{alpha} << 24 | Rgb(); }

    // Takes red, green and blue from the colour and keeps the top byte.
    constexpr void SetRgb(Pixel color) { Value = (Value & ~RGB_MASK) | color.Rgb(); }

    // Compares all four bytes; see ColorsDiffer.
    constexpr bool operator==(const Pixel&) const = default;
};
static_assert(sizeof(Pixel) == 4);

using Color = Pixel;

// Marks the pixels of a layer that are not drawn. Fresh pixel buffers are filled with it.
inline constexpr Color TransparentKey = 0x00FEFEFE;
// The key as an erased buffer holds it. The top byte matters to the blur.
inline constexpr Pixel ERASED_PIXEL = 0xFEFEFEFE;

constexpr bool ColorsDiffer(Color first, Color second) {
    return first.Rgb() != second.Rgb();
}

// In thousandths of a level.
constexpr int Luminance(Color color) {
    return 299 * color.Red() + 587 * color.Green() + 114 * color.Blue();
}

// The colour whose red, green and blue are `combine` of those of two others. Its top byte is 0.
template <typename Combine>
constexpr Color CombineChannels(Color first, Color second, Combine combine) {
    return Color::FromRgb(static_cast<UINT32>(combine(first.Red(), second.Red())),
                          static_cast<UINT32>(combine(first.Green(), second.Green())),
                          static_cast<UINT32>(combine(first.Blue(), second.Blue())));
}

// The source laid over the destination: alpha 255 gives the source, 0 the destination.
constexpr Color BlendPixel(Color source, Color destination, UINT8 alpha) {
    return CombineChannels(source, destination,
                           [alpha](int over, int under) { return (over * alpha + under * (255 - alpha)) / 255; });
}
