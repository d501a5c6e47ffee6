// Who is in setup, as the password prompts have found.
#pragma once

#include "uefi/types.h"

enum SystemAccessLevel : UINT32 { SYSTEM_ACCESS_NONE = 0, SYSTEM_ACCESS_USER = 1, SYSTEM_ACCESS_ADMIN = 2 };

extern SystemAccessLevel gSystemAccessLevel;

// Also publishes the level to the forms and to other drivers, in the variable SystemAccess. When that cannot be
// written, and does not say so already, the level is the user's, so that the forms and the browser agree.
void SetSystemAccess(SystemAccessLevel level);

// Before anything that is not the firmware's starts and SystemAccess is locked until reset: where nobody has logged in
// yet, it says what a later login can still be given. Without an administrator's password that is everything;
// with one, the user's level, since the administrator's could not be published after the lock.
void PublishAccessBeforeLock();

// What SystemAccess says, for whoever has no level of its own: only the firmware's copy counts, and without one the
// level is the user's.
bool IsUserLevelPublished();
