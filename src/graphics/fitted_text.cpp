#include "graphics/fitted_text.h"

#include "graphics/blend.h"
#include "graphics/text_metrics.h"

FontSize FitFont(StringView text, FontSize font, int maxWidth) {
    const int narrowest = font.Width * 2 / 3;
    while (font.Width > narrowest && StringPixelWidth(text, font) > maxWidth) {
        --font.Width;
        font.Height = std::min(font.Height, font.Width * 6 / 5);
    }
    return font;
}

FittedText FitText(StringView text, FontSize font, int maxWidth) {
    font = FitFont(text, font, maxWidth);
    return {CutWithEllipsis(text, font, maxWidth), font};
}

Point PlaceText(Rect box, const TextBitmap& text, FontSize font, UINT32 alignment) {
    const int capitalHeight = font.Height * 72 / 100;
    const int baseline = box.Y + (box.Height + capitalHeight + 1) / 2;
    const int spare = box.Width - text.Width();
    const int indent = alignment == TEXT_RIGHT ? spare : alignment == TEXT_CENTER ? spare / 2 : 0;
    return {box.X + indent, baseline - text.Ascent};
}

void PaintText(Surface surface, Rect box, StringView text, FontSize font, Color color, UINT32 alignment) {
    const FittedText fitted = FitText(text, font, box.Width);
    if (const auto bitmap = RenderText(fitted.Text, fitted.Font, color)) {
        BlendLayerInto(surface, bitmap->Pixels, PlaceText(box, *bitmap, fitted.Font, alignment), BLEND_PER_PIXEL);
    }
}
