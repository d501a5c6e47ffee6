// Where a picture goes on the power-on screen. A margin is the distance from the edge that the placement names.
#pragma once

#include "uefi/types.h"

// Any other value counts as the first.
enum ImagePlacement : UINT32 {
    PLACE_TOP_LEFT,
    PLACE_TOP,
    PLACE_TOP_RIGHT,
    PLACE_RIGHT,
    PLACE_BOTTOM_RIGHT,
    PLACE_BOTTOM,
    PLACE_BOTTOM_LEFT,
    PLACE_LEFT,
    // A small picture stands somewhat above the middle, where operating systems expect a logo.
    PLACE_CENTER,
};
