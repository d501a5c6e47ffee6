// Finding the display, choosing its mode and clearing it, for code that works without the compositor.
#pragma once

#include "graphics/geometry.h"
#include "uefi/status.h"

// Sets gGraphicsOutput, to nullptr unless a real display (one with a device path) has graphics output.
void LocateGraphicsOutput();

// Of two modes that are equally near, the later.
EFI_STATUS SetNearestGraphicsMode(Size wanted);

// The monitor's own resolution, or else 1024 x 768. A monitor that names none keeps the mode, with EFI_UNSUPPORTED.
EFI_STATUS SetPreferredGraphicsMode();

// Fills the screen with black.
void ClearGraphicsScreen();
