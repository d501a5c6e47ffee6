#include "graphics/font_container.h"

#include "uefi/byte_reader.h"

#include <freetype/freetype.h>

namespace {

constexpr UINTN RANGE_COUNT_OFFSET = 6;
// No glyph of a sound font comes near this, in any of its measures.
constexpr int LARGEST_GLYPH_MEASURE = 1024;

bool IsSane(INT64 measure) {
    return measure >= -LARGEST_GLYPH_MEASURE && measure <= LARGEST_GLYPH_MEASURE;
}

EFI_STATUS StatusOf(FT_Error error) {
    if (error == FT_Err_Ok) {
        return EFI_SUCCESS;
    }
    return FT_ERROR_BASE(error) == FT_Err_Out_Of_Memory ? EFI_OUT_OF_RESOURCES : EFI_UNSUPPORTED;
}

Result<Glyph> RenderLoadedGlyph(FT_GlyphSlot slot) {
    // Loading has already worked out the size of the bitmap, so a huge one is refused before it is allocated.
    const FT_Bitmap& bitmap = slot->bitmap;
    const INT64 advance = slot->advance.x >> 6;
    if (!IsSane(bitmap.width) || !IsSane(bitmap.rows) || !IsSane(slot->bitmap_left) || !IsSane(slot->bitmap_top) ||
        !IsSane(advance)) {
        return EFI_UNSUPPORTED;
    }
    TRY(StatusOf(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)));
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch != static_cast<int>(bitmap.width)) {
        return EFI_UNSUPPORTED;
    }
    return Glyph{.Coverage = TRY(Buffer<UINT8>::CopyOf({bitmap.buffer, UINTN{bitmap.width} * bitmap.rows})),
                 .Width = static_cast<INT16>(bitmap.width),
                 .Height = static_cast<INT16>(bitmap.rows),
                 .Left = static_cast<INT16>(slot->bitmap_left),
                 .Top = static_cast<INT16>(slot->bitmap_top),
                 .Advance = static_cast<INT16>(std::max<INT64>(advance, 0))};
}

} // namespace

// FreeType asks its host for these two. Its memory comes from the pool.
extern "C" FT_Memory FT_New_Memory() {
    static FT_MemoryRec_ pool{
        .alloc = [](FT_Memory, FT_Long size) { return AllocatePool(size); },
        .free = [](FT_Memory, void* block) { FreePool(block); },
        .realloc =
            [](FT_Memory, FT_Long oldSize, FT_Long newSize, void* block) {
                void* moved = AllocatePool(newSize);
                if (moved != nullptr) {
                    std::copy_n(static_cast<UINT8*>(block), std::min(oldSize, newSize), static_cast<UINT8*>(moved));
                    FreePool(block);
                }
                return moved;
            },
    };
    return &pool;
}

extern "C" void FT_Done_Memory(FT_Memory /*memory*/) {}

Result<std::unique_ptr<FontContainer>> FontContainer::Open(Buffer<UINT8> file) {
    auto container = TRY(TryMake<FontContainer>());
    container->File = std::move(file);
    TRY(StatusOf(FT_Init_FreeType(&container->Library)));
    TRY(container->OpenFaces());
    return container;
}

FontContainer::~FontContainer() {
    if (Library != nullptr) {
        FT_Done_FreeType(Library);
    }
}

EFI_STATUS FontContainer::OpenFaces() {
    ByteReader reader{File, EFI_UNSUPPORTED};
    TRY(reader.Seek(RANGE_COUNT_OFFSET));
    Faces = TRY(Buffer<Face>::Allocate(TRY(reader.U16())));
    for (Face& face : Faces) {
        const UINT32 offset = TRY(reader.U32());
        const Bytes font = TRY(reader.BytesAt(offset, TRY(reader.U32())));
        face.FirstChar = TRY(reader.U16());
        face.LastChar = TRY(reader.U16());
        TRY(StatusOf(FT_New_Memory_Face(Library, font.data(), static_cast<FT_Long>(font.size()), 0, &face.Handle)));
    }
    return EFI_SUCCESS;
}

FontContainer::Face* FontContainer::FaceForChar(CHAR16 character) {
    for (Face& face : Faces) {
        if (character >= face.FirstChar && character <= face.LastChar) {
            return &face;
        }
    }
    return Faces.empty() ? nullptr : &Faces[0];
}

Result<Glyph> FontContainer::Render(CHAR16 character, FontSize font) {
    Face* face = FaceForChar(character);
    if (face == nullptr || font.Width < 0 || font.Height <= 0) {
        return EFI_UNSUPPORTED;
    }
    if (face->CurrentSize != font) {
        face->CurrentSize = {};
        TRY(StatusOf(FT_Set_Pixel_Sizes(face->Handle, font.Width, font.Height)));
        face->CurrentSize = font;
    }
    TRY(StatusOf(FT_Load_Glyph(face->Handle, FT_Get_Char_Index(face->Handle, character), FT_LOAD_DEFAULT)));
    return RenderLoadedGlyph(face->Handle->glyph);
}
