// HII identifiers, and the headers of package lists and their packages.
#pragma once

#include "uefi/status.h"

using EFI_IMAGE_ID = UINT16;
using EFI_QUESTION_ID = UINT16;
using EFI_FORM_ID = UINT16;
using EFI_VARSTORE_ID = UINT16;
using EFI_DEFAULT_ID = UINT16;

constexpr UINT8 EFI_HII_PACKAGE_TYPE_ALL = 0x00;
constexpr UINT8 EFI_HII_PACKAGE_TYPE_GUID = 0x01;
constexpr UINT8 EFI_HII_PACKAGE_FORMS = 0x02;
constexpr UINT8 EFI_HII_PACKAGE_STRINGS = 0x04;
constexpr UINT8 EFI_HII_PACKAGE_FONTS = 0x05;
constexpr UINT8 EFI_HII_PACKAGE_IMAGES = 0x06;
constexpr UINT8 EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
constexpr UINT8 EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
constexpr UINT8 EFI_HII_PACKAGE_END = 0xDF;

// Markers inside a string that switch between glyphs of one cell and of two.
constexpr CHAR16 NARROW_CHAR = 0xFFF0;
constexpr CHAR16 WIDE_CHAR = 0xFFF1;

constexpr UINTN EFI_GLYPH_WIDTH = 8;
constexpr UINTN EFI_GLYPH_HEIGHT = 19;

struct EFI_HII_PACKAGE_LIST_HEADER {
    EFI_GUID PackageListGuid;
    UINT32 PackageLength; // with this header
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

struct EFI_HII_PACKAGE_HEADER {
    UINT32 LengthAndType;

    constexpr UINT32 Length() const { return LengthAndType & 0xFFFFFF; } // with this header
    constexpr UINT8 Type() const { return static_cast<UINT8>(LengthAndType >> 24); }
};

// The package list in an image's resource section, which the loader puts on the image handle.
struct EFI_HII_PACKAGE_LIST_PROTOCOL {
    static constexpr EFI_GUID Guid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

    EFI_HII_PACKAGE_LIST_HEADER Header;
};
