// Image files on the power-on screen. An animated GIF plays until that screen is cleared.
#pragma once

#include "graphics/screen_images.h"

struct DrawnImage {
    Size Extent;
    // What it covers of the screen.
    Rect Area;
    bool IsAnimated = false;
};

// BMP, GIF, JPEG, PCX or PNG. With `allowModeChange`, a picture larger than the screen gets the nearest video mode.
Result<DrawnImage> DrawImageOnScreen(Buffer<> file, ImagePosition position, bool allowModeChange);

// Stops the animations, blacks the screen out, and marks the logo as gone in the boot graphics table.
void ClearLogoScreen();
// The same, only if an animation plays. Left to its next tick, that would wipe whatever has been drawn meanwhile.
void ClearAnimatedLogo();
