// The two timers of the power-on screen, which setup and booting stop.
#pragma once

#include "uefi/event.h"

// Polls the hot keys until the hand-shake takes that over.
extern Event gPostKeyTimer;
// Runs while the hand-shake waits with a timeout.
extern Event gPostTimeoutTimer;

// Ends a timed wait. Harmless at any other time.
void CancelPostTimeoutTimer();
