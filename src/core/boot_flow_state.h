// The boot-flow request: the one stored for this POST, and the one that a hot key has made during it.
#pragma once

#include "protocols/boot_flow.h"

// Timers set it.
inline volatile BootFlow gBootFlowState = BOOT_FLOW_NORMAL;

// The BootFlow variable.
BootFlow ReadStoredBootFlow();
void StoreBootFlow(BootFlow request);
