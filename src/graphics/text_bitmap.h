// One line of text rendered into pixels.
#pragma once

#include "graphics/font_size.h"
#include "graphics/image.h"

#include <array>
#include <vector>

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

// The lines that a screen has rendered lately, so that a text that is drawn again, as the rows are at every move of the
// focus, costs no rendering. It holds about RENDERED_LINES_BYTES of pixels, and lets go of the lines used longest ago.
// A line is kept when it is drawn for the second time: one that is drawn only once, such as the clock's time, would
// only push others out.
class RenderedLines {
public:
    static constexpr UINTN RENDERED_LINES_BYTES = 2 << 20;

    RenderedLines() = default;
    RenderedLines(const RenderedLines&) = delete;
    RenderedLines& operator=(const RenderedLines&) = delete;

    // Starts a drawing: what Render gives from here on stays valid until the next Begin.
    void Begin() { ++Clock; }
    // As RenderText, traced the same way whether it was rendered now or before. Null, with nothing traced, for a line
    // that is not kept yet: the caller renders that itself.
    Result<const TextBitmap*> Render(StringView text, FontSize font, Color color, TextTrace trace = TextTrace::On);

private:
    struct Line {
        // What the line counts against the budget.
        UINTN PixelBytes() const { return Bitmap.Width() * Bitmap.Height() * sizeof(Pixel); }

        String Text;
        FontSize Font;
        Color TextColor;
        UINT32 Fonts = 0;
        TextBitmap Bitmap;
        UINT64 LastUse = 0;
    };

    void LetGoOfOldLines();
    // True if the line was asked for lately; else notes it.
    bool WasAskedForBefore(StringView text, FontSize font, Color color, UINT32 fonts);

    std::vector<std::unique_ptr<Line>> Lines;
    // Of the lines asked for and not kept, most recently.
    std::array<UINTN, 128> Asked{};
    UINTN NextAsked = 0;
    UINTN Bytes = 0;
    UINT64 Clock = 0;
};
