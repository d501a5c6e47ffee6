#include "graphics/fonts.h"

#include "core/escapes.h"
#include "graphics/font_container.h"
#include "uefi/firmware_file.h"

#include <array>
#include <vector>

namespace {

// The glyphs of one size by character. Texts use few of the characters, so the table is filled a page at a time.
class GlyphTable {
public:
    explicit GlyphTable(FontSize font) : Font{font} {}

    // Null for want of memory.
    std::optional<Glyph>* Slot(CHAR16 character) {
        std::unique_ptr<Page>& page = Pages[character / PAGE_SIZE];
        if (!page) {
            page = TryMake<Page>().value_or(nullptr);
        }
        return page ? &(*page)[character % PAGE_SIZE] : nullptr;
    }

    const FontSize Font;

private:
    static constexpr UINTN PAGE_SIZE = 64;
    using Page = std::array<std::optional<Glyph>, PAGE_SIZE>;

    std::array<std::unique_ptr<Page>, 0x10000 / PAGE_SIZE> Pages;
};

constexpr Glyph NO_GLYPH;
std::unique_ptr<FontContainer> gFonts;
UINT32 gFontsGeneration = 0;
std::vector<std::unique_ptr<GlyphTable>> gGlyphTables;

GlyphTable* TableFor(FontSize font) {
    for (const auto& table : gGlyphTables) {
        if (table->Font == font) {
            return table.get();
        }
    }
    auto table = TryMake<GlyphTable>(font);
    return table ? gGlyphTables.emplace_back(std::move(*table)).get() : nullptr;
}

} // namespace

EFI_STATUS LoadFonts() {
    UnloadFonts();
    auto container = ReadFileDataFromFv(FontContainerFileGuid);
    return container ? LoadFonts(std::move(*container)) : EFI_UNSUPPORTED;
}

EFI_STATUS LoadFonts(Buffer<UINT8> container) {
    UnloadFonts();
    gFonts = FontContainer::Open(std::move(container)).value_or(nullptr);
    ++gFontsGeneration;
    return gFonts ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

void UnloadFonts() {
    gGlyphTables = decltype(gGlyphTables){};
    gFonts.reset();
    ++gFontsGeneration;
}

UINT32 FontsGeneration() {
    return gFontsGeneration;
}

const Glyph& LoadRenderedGlyph(CHAR16 character, FontSize font) {
    if (!gFonts || character < u' ' || IsWidthMarker(character)) {
        return NO_GLYPH;
    }
    GlyphTable* table = TableFor(font);
    std::optional<Glyph>* slot = table != nullptr ? table->Slot(character) : nullptr;
    if (slot == nullptr) {
        return NO_GLYPH;
    }
    if (!slot->has_value()) {
        auto glyph = gFonts->Render(character, font);
        // Memory may be there next time; a broken glyph stays broken.
        if (glyph.Status() == EFI_OUT_OF_RESOURCES) {
            return NO_GLYPH;
        }
        *slot = std::move(glyph).value_or(Glyph{});
    }
    return **slot;
}
