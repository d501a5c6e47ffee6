// Who is in setup, as the password prompts have found.
#pragma once

#include "uefi/memory.h"
#include "uefi/types.h"

enum SystemAccessLevel : UINT32 { SYSTEM_ACCESS_NONE = 0, SYSTEM_ACCESS_USER = 1, SYSTEM_ACCESS_ADMIN = 2 };

extern SystemAccessLevel gSystemAccessLevel;

// Also publishes the level to other drivers, in the variable SystemAccess. When that cannot be written, as when
// someone else holds the name, the level still holds in the driver and its forms, and other drivers find no copy of
// the firmware's, which they take for the user level.
void SetSystemAccess(SystemAccessLevel level);

// Before anything that is not the firmware's starts and SystemAccess is locked until reset: where nobody has logged in
// yet, it says what a later login can still be given. Without an administrator's password that is everything;
// with one, the user's level, since the administrator's could not be published after the lock.
void PublishAccessBeforeLock();

// The level that the password gave in this boot; before any, what the firmware's copy of SystemAccess says, and
// without one the user's.
bool IsUserLevelPublished();

// The value of SystemAccess as the forms see it: one byte, 1 for the user level and 0 for the administrator's, from
// the same level as IsUserLevelPublished, whichever copy the store holds.
bool IsAccessLevelVariable(StringView name, const EFI_GUID& guid);
Result<Buffer<>> AccessLevelValue();
