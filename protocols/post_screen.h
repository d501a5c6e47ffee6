// What the power-on screen reads from the firmware volumes, and what it offers and tells other drivers.
#pragma once

#include "uefi/standard_protocols/graphics_output.h"

// Raw sections 0, 2 and 4 are the usual logo, the one for Simplified Chinese, and the one for memory with a profile.
// The section after each is its bottom picture, which must not be a BMP.
inline constexpr EFI_GUID LogoFileGuid = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
// The small picture above the messages of the text screen.
inline constexpr EFI_GUID PostScreenImageGuid = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

// A freeform section: "$SGN$", a version of 2 or more, two bytes, and two terminated ASCII lines. The first is a format
// for the driver's major, minor and build number and its year.
inline constexpr EFI_GUID SignOnFileGuid = "A59A0056-3341-44B5-9C9C-6D76F7673817"_guid;
inline constexpr EFI_GUID SignOnSectionGuid = "2EBE0275-6458-4AF9-91ED-D3F4EDB100AA"_guid;

// Signalled when the logo or the text screen is up and the console has input.
inline constexpr EFI_GUID PostScreenReadyEventGroupGuid = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

// What the bottom picture covers. It is put back before a UEFI image starts.
struct SavedScreenAreaProtocol {
    static constexpr EFI_GUID Guid = "6E99D063-745E-448F-85BC-9043AA6E7A37"_guid;

    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels;
    UINTN X;
    UINTN Y;
    UINTN Width;
    UINTN Height;
};
static_assert(sizeof(SavedScreenAreaProtocol) == 40);
