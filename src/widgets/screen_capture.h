// F12: saves what the display shows as a BMP file, named after the time, on a USB disk.
#pragma once

// Nothing is returned: a message box tells the user whether the file was saved, and where.
void ScreenCapture();
