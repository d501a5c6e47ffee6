// A small surface that a test draws on and reads back as rows of letters.
#pragma once

#include "graphics/surface.h"

#include <vector>

using Rows = std::vector<std::string>;

// A colour up to 0xFF stands for the letter with that code, and transparent pixels for dots.
class Sketch {
public:
    static constexpr UINT8 TOP_BYTE = 0x5A;

    explicit Sketch(Size size, Color color = TransparentKey)
        : Extent{size}, Pixels(size.Width * size.Height, color.WithAlpha(TOP_BYTE)) {}

    Surface View() { return {Pixels, Extent}; }
    operator Surface() { return View(); }

    UINT32 RgbAt(int x, int y) { return View().At({x, y}).value().Rgb(); }

    Rows Letters(Rect area) {
        const Surface part = View().Crop(area);
        Rows rows(part.Height());
        for (int y = 0; y < part.Height(); ++y) {
            for (const Pixel pixel : part.Row(y)) {
                rows[y] += ColorsDiffer(pixel, TransparentKey) ? static_cast<char>(pixel.Blue()) : '.';
            }
        }
        return rows;
    }
    Rows Letters() { return Letters(Rect::Of(Extent)); }

private:
    Size Extent;
    std::vector<Pixel> Pixels;
};
