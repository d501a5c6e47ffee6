// The driver is loaded before the consoles exist, and watches them arrive.
#pragma once

#include "uefi/status.h"

// For start-up; a start that fails takes the events back.
EFI_STATUS RegisterConsoleNotifications();
