#include "core/text_width.h"

#include "core/escapes.h"
#include "core/hii_strings.h"

#include <bit>

namespace {

constexpr UINTN CODE_POINTS = 0x10000;

// In pixels; 0 for a character that has not been measured.
Buffer<> gGlyphWidthCache;

// An image that the font protocol allocated, with its pixels.
class FontImage {
public:
    FontImage() = default;
    FontImage(const FontImage&) = delete;
    FontImage& operator=(const FontImage&) = delete;
    ~FontImage() {
        if (Image != nullptr) {
            FreePool(Image->Image.Bitmap);
            FreePool(Image);
        }
    }

    EFI_IMAGE_OUTPUT* Image = nullptr;
};

// Nothing when the font fails. A character without a glyph is as wide as a blank.
std::optional<UINT8> GlyphWidth(CHAR16 character) {
    if (IsWidthMarker(character)) {
        return 0;
    }
    if (gGlyphWidthCache.empty()) {
        gGlyphWidthCache = Buffer<>::Allocate(CODE_POINTS).value_or(Buffer<>{});
    }
    if (!gGlyphWidthCache.empty() && gGlyphWidthCache[character] != 0) {
        return gGlyphWidthCache[character];
    }
    FontImage glyph;
    if (IsError(LocateHiiProtocols()) ||
        IsError(gHiiFont->GetGlyph(gHiiFont, character, nullptr, &glyph.Image, nullptr))) {
        return std::nullopt;
    }
    if (glyph.Image == nullptr) {
        return character != u' ' ? GlyphWidth(u' ') : 0;
    }
    if (!gGlyphWidthCache.empty()) {
        gGlyphWidthCache[character] = glyph.Image->Width;
    }
    return glyph.Image->Width;
}

UINTN CharacterCells(CHAR16 character) {
    return GlyphWidth(character).value_or(0) / EFI_GLYPH_WIDTH;
}

} // namespace

UINTN TextCells(StringView text) {
    UINTN pixels = 0;
    while (!text.empty()) {
        if (const UINTN length = EscapeLength(text)) {
            text.remove_prefix(length);
            continue;
        }
        const auto width = GlyphWidth(text.front());
        if (!width) {
            break;
        }
        pixels += *width;
        text.remove_prefix(1);
    }
    return pixels / EFI_GLYPH_WIDTH;
}

UINTN GetTextWidth(StringView text) {
    return TextCells(text) * TEXT_WIDTH_PER_CELL;
}

UINTN CharsFittingColumns(StringView text, UINTN columns) {
    UINTN count = 0;
    UINTN afterLastGlyph = 0;
    while (count < text.size()) {
        if (const UINTN length = EscapeLength(text.substr(count))) {
            count += length;
            continue;
        }
        const UINTN cells = CharacterCells(text[count]);
        if (cells > columns) {
            // Escapes at the cut belong to the text that follows them.
            return afterLastGlyph != 0 ? afterLastGlyph : count;
        }
        columns -= cells;
        afterLastGlyph = ++count;
    }
    return count;
}

bool IsWideChar(CHAR16 character) {
    return CharacterCells(character) == 2;
}

void FreeGlyphWidthCache() {
    gGlyphWidthCache = {};
}

Result<RenderedString> RenderStringToBitmap(StringView text, UINT32 foreground, UINT32 background) {
    using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
    TRY(LocateHiiProtocols());

    // The font draws into an image of ours that any line of this many characters fits; the line is then cut out.
    constexpr UINTN MAX_LINE_HEIGHT = 2 * EFI_GLYPH_HEIGHT;
    const UINT16 room = std::min<UINTN>((text.size() + 1) * 2 * EFI_GLYPH_WIDTH, UINT16_MAX);
    auto canvas = TRY(Buffer<Pixel>::Allocate(room * MAX_LINE_HEIGHT, std::bit_cast<Pixel>(background)));
    EFI_IMAGE_OUTPUT image{room, MAX_LINE_HEIGHT, {canvas.data()}};
    EFI_IMAGE_OUTPUT* target = &image;
    const EFI_FONT_DISPLAY_INFO display{std::bit_cast<Pixel>(foreground), std::bit_cast<Pixel>(background),
                                        EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE};
    EFI_HII_ROW_INFO* firstRow = nullptr;
    UINTN rowCount = 0;
    TRY(gHiiFont->StringToImage(gHiiFont, EFI_HII_IGNORE_IF_NO_GLYPH | EFI_HII_IGNORE_LINE_BREAK, String{text}.c_str(),
                                &display, &target, 0, 0, &firstRow, &rowCount, nullptr));
    const auto rows = Buffer<EFI_HII_ROW_INFO>::Adopt(firstRow, rowCount);
    RenderedString line;
    if (!rows.empty()) {
        line.Width = std::min<UINTN>(rows[0].LineWidth, room);
        line.Height = std::min(rows[0].LineHeight, MAX_LINE_HEIGHT);
    }
    line.Pixels = TRY(Buffer<Pixel>::AllocateUninitialized(line.Width * line.Height));
    for (UINTN y = 0; y < line.Height; ++y) {
        std::copy_n(canvas.data() + y * room, line.Width, line.Pixels.data() + y * line.Width);
    }
    return line;
}
