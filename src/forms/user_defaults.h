// The user's own defaults: a copy of the current values, kept in one variable. Passwords are neither saved in it nor
// restored from it.
#pragma once

#include "uefi/status.h"

EFI_STATUS SaveUserDefaults();
// Into the current values only: the user saves afterwards.
void RestoreUserDefaults();
