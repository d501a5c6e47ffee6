// Names a picture of the firmware volume, which may have a rendition for each class of screen. The builder generates
// the constants: "art/<area>.h".
#pragma once

#include "uefi/types.h"

enum class ScreenClass : UINT8 {
    Standard, // laid out for 1024 x 768
    Wide,     // 1920 x 1080
    Tall,     // 1920 x 1200
};

struct Artwork {
    EFI_GUID Standard;
    EFI_GUID Wide;
    EFI_GUID Tall;

    constexpr const EFI_GUID& For(ScreenClass screen) const {
        return screen == ScreenClass::Standard ? Standard : screen == ScreenClass::Wide ? Wide : Tall;
    }
};
