#include "core/post_timers.h"

Event gPostKeyTimer;
Event gPostTimeoutTimer;

void CancelPostTimeoutTimer() {
    gPostTimeoutTimer.Close();
}
