// The boot-flow request: the one stored for this POST, and the one that a hot key has made during it.
#pragma once

#include "protocols/boot_flow.h"

// Written by the timer that polls the hot keys, so it is read afresh each time.
inline volatile BootFlow gBootFlowState = BOOT_FLOW_NORMAL;

// The BootFlow variable. Only the firmware's own copy, which lasts for this boot and is hidden from the operating
// system, is a request; any other is deleted. A request that the variable cannot hold steers this boot from memory,
// and ends with it.
BootFlow ReadStoredBootFlow();
void StoreBootFlow(BootFlow request);

// TPMBootFlow, which the board's own code writes without runtime access. A request lasts for one boot: a stored copy
// is made one that the next reset takes away, and once a hand-shake has ended the request is passed over.
BootFlow ReadTpmBootFlow();
void EndTpmBootFlow();

// For a request that ends in a reset: deletes whichever variable holds it, so that it does not come back after the
// reset.
void ConsumeBootFlowRequest(BootFlow request);
