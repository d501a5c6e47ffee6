// One line of text rendered into pixels.
#pragma once

#include "graphics/font_size.h"
#include "graphics/image.h"

// Just large enough for the glyphs: from the pen's start to the right edge of the last one, and from the top of the
// highest to the bottom of the lowest.
struct TextBitmap {
    Size Extent() const { return Pixels.Extent(); }
    int Width() const { return Pixels.Width(); }
    int Height() const { return Pixels.Height(); }

    // The text colour, with the coverage of the glyphs as alpha.
    PixelBuffer Pixels;
    // From the top row to the baseline.
    int Ascent = 0;
};

// Whether a text is reported to the debug print protocol as drawn. What stands for a secret never is.
enum class TextTrace : bool { Off, On };

Result<TextBitmap> RenderText(StringView text, FontSize font, Color color, TextTrace trace = TextTrace::On);

// The same, and unless `back` is TransparentKey the colours are those of the text laid over it.
Result<TextBitmap> TextToBitmap(StringView text, FontSize font, Color back, Color color,
                                TextTrace trace = TextTrace::On);
