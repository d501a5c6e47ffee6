// The file that holds the firmware's TrueType fonts, each for a range of characters, opened in FreeType.
//
//   0   6 bytes that are not read
//   6   UINT16  number of ranges
//   8   for each range: UINT32 offset of its TrueType file, UINT32 size, UINT16 first and UINT16 last character
#pragma once

#include "graphics/fonts.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

class FontContainer {
public:
    // Fails if a range lies outside the file or its font does not open.
    static Result<std::unique_ptr<FontContainer>> Open(Buffer<UINT8> file);

    FontContainer() = default;
    FontContainer(const FontContainer&) = delete;
    FontContainer& operator=(const FontContainer&) = delete;
    ~FontContainer();

    Result<Glyph> Render(CHAR16 character, FontSize font);

private:
    struct Face {
        FT_FaceRec_* Handle;
        CHAR16 FirstChar;
        CHAR16 LastChar;
        // Setting the size runs the font's hinting program, so it is done only when the size changes.
        FontSize CurrentSize;
    };

    // FreeType, with all the faces.
    EFI_STATUS Start();
    void Stop();
    Result<Glyph> LoadAndRender(CHAR16 character, FontSize font);
    // The first whose range holds the character, else the first of all; null if there is none.
    Face* FaceForChar(CHAR16 character);

    // FreeType reads the fonts in place.
    Buffer<UINT8> File;
    FT_LibraryRec_* Library = nullptr;
    Buffer<Face> Faces;
};
