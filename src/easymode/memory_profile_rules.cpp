#include "easymode/memory_profile_rules.h"

#include "protocols/setup_variable.h"
#include "tools/dram/write_back.h"

#include <algorithm>

namespace {

// A rate that no multiplier gives is reached from the next lower one with a faster base clock.
struct RaisedClock {
    UINT32 ProfileRate;
    UINT16 DataRate;
    UINT16 BaseClock;
};

constexpr RaisedClock RAISED_CLOCKS[] = {
    {3300, 3200, 1032}, {3400, 3333, 1021}, {3500, 3467, 1010}, {3666, 3600, 1019},
    {3800, 3733, 1019}, {3900, 3867, 1009}, {4200, 4133, 1017}, {4266, 4133, 1032},
    {4300, 4133, 1041}, {4333, 4133, 1049}, {4366, 4133, 1057}, {4400, 4133, 1065},
};

constexpr UINT32 NOMINAL_BASE_CLOCK = 1000;
constexpr UINT32 FASTEST_RATE_WITH_FIXED_TERMINATION = 2400;
constexpr UINT32 FASTEST_RATE_WITH_POWER_SAVING = 2133;

void WriteTimings(MutableBytes setup, const MemoryProfile& profile) {
    SETUP_DRAM_TCL.Set(setup, profile.Tcl);
    SETUP_DRAM_TRCD_TRP.Set(setup, profile.TrcdTrp);
    SETUP_DRAM_TRAS.Set(setup, UINT16{profile.Tras});
}

// Returns the rate at which the memory will run.
UINT32 WriteClocks(MutableBytes setup, UINT32 profileRate) {
    UINT16 rate = RoundDdrRate(static_cast<UINT16>(profileRate));
    const auto* raised = std::ranges::find(RAISED_CLOCKS, profileRate, &RaisedClock::ProfileRate);
    if (raised != std::end(RAISED_CLOCKS)) {
        rate = raised->DataRate;
        SETUP_BASE_CLOCK.Set(setup, raised->BaseClock);
    }
    SETUP_DRAM_DATA_RATE.Set(setup, rate);
    const UINT32 baseClock = SETUP_BASE_CLOCK.Get(setup);
    return baseClock != 0 ? rate * baseClock / NOMINAL_BASE_CLOCK : rate;
}

void WriteWhatFollowsFromRate(MutableBytes setup, UINT32 rate) {
    const bool fixed = rate <= FASTEST_RATE_WITH_FIXED_TERMINATION;
    SETUP_DRAM_REFERENCE_CLOCK.Set(setup, 0);
    SETUP_DRAM_TERMINATION_NOMINAL.Set(setup, fixed ? 1 : 0);
    SETUP_DRAM_TERMINATION_WRITE.Set(setup, fixed ? 2 : 0);
    SETUP_DRAM_TERMINATION_PARK.Set(setup, fixed ? 2 : 0);
    SETUP_SPREAD_SPECTRUM.Set(setup, 0);
    if (rate > FASTEST_RATE_WITH_POWER_SAVING) {
        SETUP_DRAM_POWER_SAVING.Set(setup, 0);
    }
}

} // namespace

void WriteMemoryProfile(MutableBytes setup, const MemoryProfileProtocol& memory) {
    const UINT8 selection = SETUP_MEMORY_PROFILE.Get(setup);
    const bool isProfile = selection >= 1 && selection <= memory.Profiles.size();
    if (const MemoryProfile profile = isProfile ? memory.Profiles[selection - 1] : MemoryProfile{};
        profile.DataRate != 0) {
        WriteTimings(setup, profile);
        WriteWhatFollowsFromRate(setup, WriteClocks(setup, profile.DataRate));
        return;
    }
    WriteTimings(setup, {});
    SETUP_DRAM_DATA_RATE.Set(setup, 0);
    SETUP_BASE_CLOCK.Set(setup, 0);
    WriteWhatFollowsFromRate(setup, selection == 0 ? memory.AutomaticDataRate : 0);
}
