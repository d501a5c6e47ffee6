// What the choice of a memory profile means for the other settings.
#pragma once

#include "protocols/memory_profile.h"

#include <span>

// A rate that no multiplier gives is reached from the next lower one with a faster base clock.
struct RaisedClock {
    UINT32 ProfileRate;
    UINT16 DataRate;
    // In tenths of a MHz.
    UINT16 BaseClock;
};

// How the board clocks its memory. The board fills it in when the driver starts (board/board_profile.cpp).
struct MemoryClocking {
    std::span<const RaisedClock> RaisedClocks;
    // Up to this rate the terminations are fixed; above the second, power saving is switched off.
    UINT32 FastestRateWithFixedTermination = 0;
    UINT32 FastestRateWithPowerSaving = 0;
};

inline constinit MemoryClocking gMemoryClocking;

// Sets the clocks, timings and terminations in `setup` for the profile that is selected in it.
void WriteMemoryProfile(MutableBytes setup, const MemoryProfileProtocol& memory);
