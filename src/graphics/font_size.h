// The size of a font, in pixels to the em.
#pragma once

struct FontSize {
    int Width = 0;
    int Height = 0;

    constexpr bool operator==(const FontSize&) const = default;
    // From one line of text to the next. The baseline lies `Height` below the top of its line.
    constexpr int LinePitch() const { return Height + 6; }
};
