// From keys to the actions that controls understand.
#pragma once

#include "core/action_code.h"
#include "protocols/extended_key_input.h"

// Where `wanted` names both keys of a modifier, either of them will do. The "valid" bit is ignored.
bool ShiftStateMatches(UINT32 pressed, UINT32 wanted);

// The default of HOOK_KEY_TO_ACTION.
ActionCode KeyToAction(KeyRecord key);
// Runs that hook. Each handler gets a copy of the key of its own.
ActionCode MapKeyToAction(const KeyRecord& key);
