// F12: saves what the display shows as a BMP file, named after the time, on a USB disk.
#pragma once

// A box tells how it went.
void ScreenCapture();
