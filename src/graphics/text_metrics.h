// Measuring texts and breaking them into lines, in pixels of the loaded fonts.
#pragma once

#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "uefi/types.h"

#include <vector>

int StringPixelWidth(StringView text, FontSize font);

// The width, and the height from the top of the highest glyph to the bottom of the lowest.
Size MeasureText(StringView text, FontSize font);

// How many characters from the start of the text fit.
UINTN FitCharCount(StringView text, FontSize font, int maxWidth);

// Where the caret before character `index` stands; the width of the text for an index at or past its end.
int GlyphOffset(StringView text, FontSize font, UINTN index);

// The caret position nearest to `x`, which counts from the start of the text.
UINTN CaretIndexFromX(StringView text, FontSize font, int x);

// The text, or if it is wider than `maxWidth` its start and "...".
String CutWithEllipsis(StringView text, FontSize font, int maxWidth);

// Breaks at LF, and at the last blank that fits; a long word and East Asian text are cut anywhere. CR is dropped.
std::vector<String> WordWrap(StringView text, FontSize font, int maxWidth);
int CountWrappedLines(StringView text, FontSize font, int maxWidth);

// How many of the lines come before the end mark, which is two empty lines in a row or an empty last one.
int CountMultiStringLines(std::span<const String> lines);

// Lines `first` to `last` of a text, counted from 0, with their LFs.
String CopyTextLines(StringView text, UINTN first, UINTN last);
