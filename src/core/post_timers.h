// The two timers of the power-on screen, which setup and booting stop.
#pragma once

#include "uefi/event.h"

// Polls the hot keys until the hand-shake takes that over.
extern Event gPostKeyTimer;
// The slot that setup and booting empty. The hand-shake keeps its countdown apart, so that another driver's
// forms shown during the wait, which empty it too, do not cut the countdown short.
extern Event gPostTimeoutTimer;

// Stops and closes the timer in the slot; harmless when it is empty.
void CancelPostTimeoutTimer();
