// Pictures for tests, as the screen capture writes them.
#pragma once

#include "graphics/surface.h"
#include "uefi/memory.h"

// The file of 24 bits, made by the capture's own encoder.
Buffer<> BmpFileOf(ConstSurface picture);
