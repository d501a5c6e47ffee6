// The firmware's bitmap fonts.
#pragma once

#include "uefi/standard_protocols/graphics_output.h"
#include "uefi/standard_protocols/hii_package.h"
#include "uefi/status.h"

constexpr UINT32 EFI_HII_OUT_FLAG_CLIP = 0x01;
constexpr UINT32 EFI_HII_OUT_FLAG_WRAP = 0x02;
constexpr UINT32 EFI_HII_OUT_FLAG_CLIP_CLEAN_Y = 0x04;
constexpr UINT32 EFI_HII_OUT_FLAG_CLIP_CLEAN_X = 0x08;
constexpr UINT32 EFI_HII_OUT_FLAG_TRANSPARENT = 0x10;
constexpr UINT32 EFI_HII_IGNORE_IF_NO_GLYPH = 0x20;
constexpr UINT32 EFI_HII_IGNORE_LINE_BREAK = 0x40;
constexpr UINT32 EFI_HII_DIRECT_TO_SCREEN = 0x80;

constexpr UINT32 EFI_FONT_INFO_SYS_FONT = 0x01;
constexpr UINT32 EFI_FONT_INFO_SYS_SIZE = 0x02;
constexpr UINT32 EFI_FONT_INFO_SYS_STYLE = 0x04;
constexpr UINT32 EFI_FONT_INFO_SYS_FORE_COLOR = 0x10;
constexpr UINT32 EFI_FONT_INFO_SYS_BACK_COLOR = 0x20;

struct EFI_FONT_INFO {
    UINT32 FontStyle;
    UINT16 FontSize;
    CHAR16 FontName[1];
};

struct EFI_FONT_DISPLAY_INFO {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
    UINT32 FontInfoMask;
    EFI_FONT_INFO FontInfo;
};

struct EFI_IMAGE_OUTPUT {
    UINT16 Width;
    UINT16 Height;
    union {
        EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
        EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;
    } Image;
};

struct EFI_HII_ROW_INFO {
    UINTN StartIndex;
    UINTN EndIndex;
    UINTN LineHeight;
    UINTN LineWidth;
    UINTN BaselineOffset;
};

struct EFI_HII_FONT_PROTOCOL {
    static constexpr EFI_GUID Guid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

    EFI_STATUS(EFIAPI* StringToImage)(EFI_HII_FONT_PROTOCOL* self, UINT32 flags, const CHAR16* text,
                                      const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image, UINTN x, UINTN y,
                                      EFI_HII_ROW_INFO** rows, UINTN* rowCount, UINTN* columnInfo);
    void* StringIdToImage;
    EFI_STATUS(EFIAPI* GetGlyph)(EFI_HII_FONT_PROTOCOL* self, CHAR16 character, const EFI_FONT_DISPLAY_INFO* display,
                                 EFI_IMAGE_OUTPUT** image, UINTN* baseline);
    void* GetFontInfo;
};
