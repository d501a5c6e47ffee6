// Pictures that other drivers add to the logo screen. Where there is one, the board's bottom picture is not drawn.
#pragma once

#include "protocols/image_placement.h"
#include "uefi/status.h"

struct LogoBadge {
    // An image file in pool memory, which the caller frees.
    UINT8* File;
    UINTN FileSize;
    ImagePlacement Placement;
    INT32 XMargin;
    INT32 YMargin;
};
static_assert(sizeof(LogoBadge) == 32 && offsetof(LogoBadge, Placement) == 16);

struct LogoBadgingProtocol {
    static constexpr EFI_GUID Guid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

    // Called with 0, 1, 2 and so on until it fails.
    EFI_STATUS(EFIAPI* GetBadge)(LogoBadgingProtocol* self, UINT32 instance, LogoBadge* badge);
};
