// One line of text that has to fit its place in every language.
#pragma once

#include "graphics/text_bitmap.h"
#include "graphics/text_layers.h"

// The font, or a narrower and then a smaller one in which the text is at most `maxWidth` wide, as far as that stays
// legible.
FontSize FitFont(StringView text, FontSize font, int maxWidth);

struct FittedText {
    String Text;
    FontSize Font;
};

// In that font; a text that is too wide even so ends in "...".
FittedText FitText(StringView text, FontSize font, int maxWidth);

// Centres the text in the height of the box by its capitals, so that texts side by side share a baseline. `alignment`
// is TEXT_LEFT, TEXT_CENTER or TEXT_RIGHT.
Point PlaceText(Rect box, const TextBitmap& text, FontSize font, UINT32 alignment);

// Fitted and placed in those ways.
void PaintText(Surface surface, Rect box, StringView text, FontSize font, Color color, UINT32 alignment = TEXT_LEFT);
