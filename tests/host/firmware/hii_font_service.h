// The firmware's bitmap font. Every glyph but the blank is a filled box: 16 pixels wide for the scripts of East Asia,
// 8 for all others.
#pragma once

#include "tests/host/firmware/fault.h"
#include "tests/host/firmware/interface.h"
#include "uefi/standard_protocols/hii_font.h"

namespace host {

class HiiFontService {
public:
    HiiFontService();

    Interface<EFI_HII_FONT_PROTOCOL> Protocol;
    // GetGlyph answers EFI_WARN_UNKNOWN_GLYPH, and no image, for these.
    String MissingGlyphs{NARROW_CHAR, WIDE_CHAR};
    Fault Renderings{EFI_DEVICE_ERROR};

private:
    // One line, into the caller's bitmap or into a new one.
    EFI_STATUS StringToImage(UINT32 flags, const CHAR16* text, const EFI_FONT_DISPLAY_INFO* display,
                             EFI_IMAGE_OUTPUT** image, UINTN x, UINTN y, EFI_HII_ROW_INFO** rows, UINTN* rowCount,
                             UINTN* columns);
    EFI_STATUS GetGlyph(CHAR16 character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image,
                        UINTN* baseline);
};

} // namespace host
