// Which handlers run at each hook. This table is the place to add or remove a board's behaviour.
#pragma once

#include "core/hooks.h"

extern const HookTable HOOK_TABLE;
