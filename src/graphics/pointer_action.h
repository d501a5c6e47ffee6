// From pointer readings to the actions that controls understand.
#pragma once

#include "core/action_code.h"
#include "graphics/pointer.h"

// The default of HOOK_POINTER_TO_ACTION.
ActionCode PointerToAction(const PointerState& state);
// Runs that hook.
ActionCode MapPointerToAction(const PointerState& state);
