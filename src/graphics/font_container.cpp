#include "graphics/font_container.h"

#include "uefi/byte_reader.h"

#include <freetype/freetype.h>

namespace {

constexpr UINTN RANGE_COUNT_OFFSET = 6;
// No glyph of a sound font comes near this, in any of its measures.
constexpr int LARGEST_GLYPH_MEASURE = 1024;

// FreeType does not recover from a failed allocation: it goes on with a null interpreter context or a half-grown glyph
// buffer. So after one failure all allocations fail, and the library is started afresh before it is used again.
bool gOutOfMemory = false;

void* AllocateForFreeType(FT_Memory /*memory*/, FT_Long size) {
    void* block = gOutOfMemory ? nullptr : AllocatePool(size);
    gOutOfMemory = block == nullptr;
    return block;
}

void* ReallocateForFreeType(FT_Memory memory, FT_Long oldSize, FT_Long newSize, void* block) {
    void* moved = AllocateForFreeType(memory, newSize);
    if (moved != nullptr) {
        std::copy_n(static_cast<UINT8*>(block), std::min(oldSize, newSize), static_cast<UINT8*>(moved));
        FreePool(block);
    }
    return moved;
}

bool IsSane(INT64 measure) {
    return measure >= -LARGEST_GLYPH_MEASURE && measure <= LARGEST_GLYPH_MEASURE;
}

EFI_STATUS StatusOf(FT_Error error) {
    if (gOutOfMemory) {
        return EFI_OUT_OF_RESOURCES;
    }
    return error == FT_Err_Ok ? EFI_SUCCESS : EFI_UNSUPPORTED;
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
        .alloc = AllocateForFreeType,
        .free = [](FT_Memory, void* block) { FreePool(block); },
        .realloc = ReallocateForFreeType,
    };
    return &pool;
}

extern "C" void FT_Done_Memory(FT_Memory /*memory*/) {}

Result<std::unique_ptr<FontContainer>> FontContainer::Open(Buffer<UINT8> file) {
    auto container = TRY(TryMake<FontContainer>());
    container->File = std::move(file);
    TRY(container->Start());
    return container;
}

FontContainer::~FontContainer() {
    Stop();
}

void FontContainer::Stop() {
    Faces = {};
    if (Library != nullptr) {
        FT_Done_FreeType(std::exchange(Library, nullptr));
    }
}

EFI_STATUS FontContainer::Start() {
    gOutOfMemory = false;
    TRY(StatusOf(FT_Init_FreeType(&Library)));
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
    if (Library != nullptr || !IsError(Start())) {
        auto glyph = LoadAndRender(character, font);
        if (!gOutOfMemory) {
            return glyph;
        }
    }
    Stop();
    return EFI_OUT_OF_RESOURCES;
}

Result<Glyph> FontContainer::LoadAndRender(CHAR16 character, FontSize font) {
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
