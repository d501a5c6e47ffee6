// The seconds at the power-on screen in which a key can ask for setup or for another way to boot.
#pragma once

#include "uefi/types.h"

// In tenths of a second.
using PostTimeout = UINT16;
constexpr PostTimeout NO_TIMEOUT = 0xFFFF;

// From the Timeout variable, which is created when it is missing.
PostTimeout ReadPostTimeout();

// Polls the keys until the time is over or a request is pending.
void RunPostWait(PostTimeout timeout);

// Whether setup or a boot flow has been asked for.
bool IsPostRequestPending();
