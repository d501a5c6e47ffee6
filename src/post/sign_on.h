// The lines with which the driver and the board introduce themselves among the POST messages.
#pragma once

// The board's sign-on section, or else the driver's version line.
void ShowSignOn();

// For HOOK_POST_MESSAGES: the board's model and version, and the keys to press.
void ShowPostBanner();

// Puts the version and the year into the title and the version line of every language.
void FormatVersionStrings();
