#include "graphics/text_bitmap.h"

#include "core/debug.h"
#include "graphics/fonts.h"

#include <algorithm>

namespace {

// Far wider than any screen. What a text has beyond it could never be seen.
constexpr int WIDEST_BITMAP = 0x7FFF;

struct InkBox {
    int Width = 0;
    int Ascent = 0;
    int Descent = 0;
    UINTN Length = 0;
};

InkBox MeasureInk(StringView text, FontSize font) {
    InkBox box;
    for (int pen = 0; box.Length < text.size() && pen < WIDEST_BITMAP; ++box.Length) {
        const Glyph& glyph = LoadRenderedGlyph(text[box.Length], font);
        box.Width = pen + glyph.Left + glyph.Width;
        box.Ascent = std::max<int>(box.Ascent, glyph.Top);
        box.Descent = std::max(box.Descent, glyph.Height - glyph.Top);
        pen += glyph.Advance;
    }
    return box;
}

void CopyGlyph(Surface bitmap, Rect clip, const Glyph& glyph, Point at, Color color) {
    const Rect visible = Rect::At(at, {glyph.Width, glyph.Height}).Intersection(clip);
    const Surface target = bitmap.Crop(visible);
    for (int y = 0; y < target.Height(); ++y) {
        const Bytes coverage =
            glyph.Coverage.Span().subspan((visible.Y - at.Y + y) * glyph.Width + visible.X - at.X, target.Width());
        std::transform(coverage.data(), coverage.data() + coverage.size(), target.Row(y).data(),
                       [color](UINT8 alpha) { return color.WithAlpha(alpha); });
    }
}

} // namespace

Result<TextBitmap> RenderText(StringView text, FontSize font, Color color, TextTrace trace) {
    const InkBox box = MeasureInk(text, font);
    TextBitmap bitmap{TRY(AllocatePixels({box.Width, box.Ascent + box.Descent}, color.WithAlpha(0))), box.Ascent};
    // Ink is kept to one font height above the baseline and one below.
    const Rect clip =
        Rect{0, box.Ascent - font.Height, box.Width, 2 * font.Height}.Intersection(bitmap.Pixels.Bounds());
    const Surface pixels = bitmap.Pixels;
    int pen = 0;
    for (const CHAR16 character : text.substr(0, box.Length)) {
        const Glyph& glyph = LoadRenderedGlyph(character, font);
        CopyGlyph(pixels, clip, glyph, {pen + glyph.Left, box.Ascent - glyph.Top}, color);
        pen += glyph.Advance;
    }
    if (trace == TextTrace::On && !bitmap.Pixels.IsEmpty()) {
        TraceDrawnText(text);
    }
    return bitmap;
}

Result<TextBitmap> TextToBitmap(StringView text, FontSize font, Color back, Color color, TextTrace trace) {
    auto bitmap = TRY(RenderText(text, font, color, trace));
    if (ColorsDiffer(back, TransparentKey)) {
        bitmap.Pixels.View().ForEachPixel(
            [back](Pixel& pixel) { pixel.SetRgb(BlendPixel(pixel, back, pixel.Alpha())); });
    }
    return bitmap;
}

Result<const TextBitmap*> RenderedLines::Render(StringView text, FontSize font, Color color, TextTrace trace) {
    const UINT32 fonts = FontsGeneration();
    const auto found = std::ranges::find_if(Lines, [&](const std::unique_ptr<Line>& line) {
        return line->Font == font && line->TextColor == color && line->Fonts == fonts && line->Text == text;
    });
    if (found != Lines.end()) {
        Line& line = **found;
        line.LastUse = Clock;
        if (trace == TextTrace::On && !line.Bitmap.Pixels.IsEmpty()) {
            TraceDrawnText(text);
        }
        return &line.Bitmap;
    }
    if (!WasAskedForBefore(text, font, color, fonts)) {
        return nullptr;
    }
    auto line = TRY(TryMake<Line>());
    *line = {.Text = String{text},
             .Font = font,
             .TextColor = color,
             .Fonts = fonts,
             .Bitmap = TRY(RenderText(text, font, color, trace)),
             .LastUse = Clock};
    Bytes += line->PixelBytes();
    const TextBitmap* bitmap = &line->Bitmap;
    Lines.push_back(std::move(line));
    LetGoOfOldLines();
    return bitmap;
}

bool RenderedLines::WasAskedForBefore(StringView text, FontSize font, Color color, UINT32 fonts) {
    UINTN key = std::hash<StringView>{}(text);
    for (const UINTN part : {UINTN(font.Width), UINTN(font.Height), UINTN(color.Value), UINTN(fonts)}) {
        key = key * 31 + part;
    }
    // Zero marks a slot not yet used.
    key |= 1;
    if (std::ranges::find(Asked, key) != Asked.end()) {
        return true;
    }
    Asked[NextAsked++ % Asked.size()] = key;
    return false;
}

// Lines of the current drawing stay, even beyond the budget.
void RenderedLines::LetGoOfOldLines() {
    while (Bytes > RENDERED_LINES_BYTES) {
        const auto oldest =
            std::ranges::min_element(Lines, {}, [](const std::unique_ptr<Line>& line) { return line->LastUse; });
        if ((*oldest)->LastUse == Clock) {
            return;
        }
        Bytes -= (*oldest)->PixelBytes();
        Lines.erase(oldest);
    }
}
