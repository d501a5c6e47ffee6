// Who is in setup, as the password prompts have found.
#pragma once

#include "uefi/types.h"

enum SystemAccessLevel : UINT32 { SYSTEM_ACCESS_NONE = 0, SYSTEM_ACCESS_USER = 1, SYSTEM_ACCESS_ADMIN = 2 };

extern SystemAccessLevel gSystemAccessLevel;

// Also publishes the level to the forms and to other drivers, in the variable SystemAccess. When that cannot be
// written, the level is the user's, so that the forms and the browser agree.
void SetSystemAccess(SystemAccessLevel level);

// What SystemAccess says, for whoever has no level of its own: only the firmware's copy counts, and without one the
// level is the user's.
bool IsUserLevelPublished();
