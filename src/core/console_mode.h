// The console's switch between its text and the graphics of the power-on screen.
#pragma once

// True if the console was in graphics mode.
bool SwitchConsoleToText();
