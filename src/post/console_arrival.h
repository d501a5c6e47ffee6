// The driver is loaded before the consoles exist, and watches them arrive.
#pragma once

#include "protocols/console_control.h"

// For start-up; a start that fails takes the events back.
EFI_STATUS RegisterConsoleNotifications();

// Brings up the power-on screen and its prompts where console control has not arrived to do so.
void EnsurePostScreen();

// Does nothing without console control.
void SetConsoleScreenMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode);

// Tells the platform that the power-on screen is up, as soon as the console has input.
void SignalConsoleInputReady();
