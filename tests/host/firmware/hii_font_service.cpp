#include "tests/host/firmware/hii_font_service.h"

#include "uefi/memory.h"

namespace host {
namespace {

constexpr CHAR16 FIRST_WIDE_CHARACTER = 0x2E80;
constexpr UINTN BASELINE = 15;
constexpr EFI_FONT_DISPLAY_INFO SYSTEM_COLORS{.ForegroundColor = {0x98, 0x98, 0x98}};

UINTN WidthOf(CHAR16 character) {
    return character >= FIRST_WIDE_CHARACTER ? 2 * EFI_GLYPH_WIDTH : EFI_GLYPH_WIDTH;
}

Result<EFI_IMAGE_OUTPUT*> NewImage(UINT16 width, UINT16 height) {
    auto pixels = TRY(Buffer<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>::Allocate(UINTN{width} * height));
    auto image = TRY(Buffer<EFI_IMAGE_OUTPUT>::Allocate(1));
    image[0] = {width, height, {pixels.Release()}};
    return image.Release();
}

void DrawGlyph(CHAR16 character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT& image, UINTN left, UINTN top) {
    const auto& colors = display != nullptr ? *display : SYSTEM_COLORS;
    for (UINTN y = 0; y < EFI_GLYPH_HEIGHT && top + y < image.Height; ++y) {
        for (UINTN x = 0; x < WidthOf(character) && left + x < image.Width; ++x) {
            const bool inked = character != u' ' && x >= 1 && x + 1 < WidthOf(character) && y >= 3 && y < BASELINE;
            image.Image.Bitmap[(top + y) * image.Width + left + x] =
                inked ? colors.ForegroundColor : colors.BackgroundColor;
        }
    }
}

} // namespace

HiiFontService::HiiFontService()
    : Protocol{this,
               {.StringToImage = Bind<&HiiFontService::StringToImage>::Call,
                .GetGlyph = Bind<&HiiFontService::GetGlyph>::Call}} {}

EFI_STATUS HiiFontService::StringToImage(UINT32 flags, const CHAR16* text, const EFI_FONT_DISPLAY_INFO* display,
                                         EFI_IMAGE_OUTPUT** image, UINTN x, UINTN y, EFI_HII_ROW_INFO** rows,
                                         UINTN* rowCount, UINTN* /*columns*/) {
    if ((flags & EFI_HII_DIRECT_TO_SCREEN) != 0) {
        return EFI_UNSUPPORTED;
    }
    TRY(Renderings.Next());
    auto row = TRY(Buffer<EFI_HII_ROW_INFO>::Allocate(1, {.LineHeight = EFI_GLYPH_HEIGHT, .BaselineOffset = BASELINE}));
    if (*image == nullptr) {
        *image = TRY(NewImage(800, 600));
    }
    for (const CHAR16 character : StringView{text}) {
        if (!MissingGlyphs.contains(character) && x + row[0].LineWidth + WidthOf(character) <= (*image)->Width) {
            DrawGlyph(character, display, **image, x + row[0].LineWidth, y);
            row[0].LineWidth += WidthOf(character);
        }
    }
    row[0].EndIndex = std::max<UINTN>(StringView{text}.size(), 1) - 1;
    if (rows != nullptr) {
        *rows = row.Release();
    }
    if (rowCount != nullptr) {
        *rowCount = 1;
    }
    return EFI_SUCCESS;
}

EFI_STATUS HiiFontService::GetGlyph(CHAR16 character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image,
                                    UINTN* baseline) {
    if (image == nullptr || *image != nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Renderings.Next());
    if (MissingGlyphs.contains(character)) {
        return EFI_WARN_UNKNOWN_GLYPH;
    }
    *image = TRY(NewImage(WidthOf(character), EFI_GLYPH_HEIGHT));
    DrawGlyph(character, display, **image, 0, 0);
    if (baseline != nullptr) {
        *baseline = BASELINE;
    }
    return EFI_SUCCESS;
}

} // namespace host
