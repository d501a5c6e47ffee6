// Box blurs, in place. They fail only for want of memory, and then leave the picture as it was.
#pragma once

#include "graphics/surface.h"
#include "uefi/status.h"

// Each pixel becomes the mean of those of its window that lie on the surface, and keeps its top byte. A side of the
// window is 1 to 11 pixels.
EFI_STATUS BoxBlur(Surface surface, Size window);

// A 3 x 3 blur of a part of the surface.
EFI_STATUS BlurRect(Surface surface, Rect area);

// A 3 x 3 blur that leaves transparent pixels (the key colour, or a top byte of 0) alone and darkens those beside them.
EFI_STATUS BlurOpaque3x3(Surface surface);
