// Who is in setup, as the password prompts have found.
#pragma once

#include "uefi/types.h"

enum SystemAccessLevel : UINT32 { SYSTEM_ACCESS_NONE = 0, SYSTEM_ACCESS_USER = 1, SYSTEM_ACCESS_ADMIN = 2 };

extern SystemAccessLevel gSystemAccessLevel;

// Also publishes the level to the forms and to other drivers.
void SetSystemAccess(SystemAccessLevel level);
