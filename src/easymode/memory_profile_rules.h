// What the choice of a memory profile means for the other settings.
#pragma once

#include "protocols/memory_profile.h"

// Sets the clocks, timings and terminations in `setup` for the profile that is selected in it.
void WriteMemoryProfile(MutableBytes setup, const MemoryProfileProtocol& memory);
