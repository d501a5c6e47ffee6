// Measuring and rendering text with the firmware's bitmap font, whose glyphs fill one cell of the text screen or two.
// Escapes and width markers take no room.
#pragma once

#include "uefi/memory.h"
#include "uefi/standard_protocols/graphics_output.h"

constexpr UINTN TEXT_WIDTH_PER_CELL = 19;

UINTN TextCells(StringView text);
// In the unit that layouts count in: TEXT_WIDTH_PER_CELL for each cell.
UINTN GetTextWidth(StringView text);
// How many leading characters fit. It never ends inside an escape.
UINTN CharsFittingColumns(StringView text, UINTN columns);
bool IsWideChar(CHAR16 character);

// The next measurement asks the font again.
void FreeGlyphWidthCache();

struct RenderedString {
    UINTN Width = 0; // also the pixels of each line
    UINTN Height = 0;
    Buffer<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;
};

// One line. The colours are 0x00RRGGBB.
Result<RenderedString> RenderStringToBitmap(StringView text, UINT32 foreground, UINT32 background);
