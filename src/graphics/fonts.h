// The TrueType fonts of the firmware, and the glyphs rendered from them so far.
#pragma once

#include "graphics/font_size.h"
#include "uefi/memory.h"

constexpr EFI_GUID FontContainerFileGuid = "ACB93808-5A10-4A79-8446-9E7E5583E17C"_guid;

// From the container file of the firmware volumes. After EFI_UNSUPPORTED texts have no width and draw nothing.
EFI_STATUS LoadFonts();
EFI_STATUS LoadFonts(Buffer<UINT8> container);
void UnloadFonts();
// Another number after every load and unload, so that what was rendered from other fonts can be told apart.
UINT32 FontsGeneration();

struct Glyph {
    // Width x Height values from 0 to 255.
    Buffer<UINT8> Coverage;
    INT16 Width = 0;
    INT16 Height = 0;
    // From the pen, on the baseline, to the top left corner: right and up.
    INT16 Left = 0;
    INT16 Top = 0;
    INT16 Advance = 0;
};

// Rendered on first use and valid until UnloadFonts. A character that cannot be rendered, a control character and the
// narrow and wide markers are empty and take no room.
const Glyph& LoadRenderedGlyph(CHAR16 character, FontSize font);
