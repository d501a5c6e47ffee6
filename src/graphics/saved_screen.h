// A copy of what the display shows, without the mouse cursor, to be put back after something has drawn over it.
#pragma once

#include "graphics/surface.h"
#include "uefi/memory.h"
#include "uefi/standard_protocols/graphics_output.h"

struct SavedScreen {
    Surface View() { return {{reinterpret_cast<Pixel*>(Pixels.data()), Pixels.size()}, Resolution}; }

    Size Resolution;
    Buffer<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Pixels;
};

// Without a display, or without the memory, it has no pixels, and restoring it does nothing.
SavedScreen SaveWholeScreen();
void RestoreWholeScreen(SavedScreen saved);
