#include "easymode/memory_profile_rules.h"

#include "protocols/setup_variable.h"
#include "tools/dram/write_back.h"

#include <algorithm>

namespace {

constexpr UINT32 NOMINAL_BASE_CLOCK = 1000;

void WriteTimings(MutableBytes setup, const MemoryProfile& profile) {
    SETUP_DRAM_TCL.Set(setup, profile.Tcl);
    SETUP_DRAM_TRCD_TRP.Set(setup, profile.TrcdTrp);
    SETUP_DRAM_TRAS.Set(setup, UINT16{profile.Tras});
}

// Returns the rate at which the memory will run.
UINT32 WriteClocks(MutableBytes setup, UINT32 profileRate) {
    UINT16 rate = RoundDdrRate(static_cast<UINT16>(profileRate));
    const auto raisedClocks = gMemoryClocking.RaisedClocks;
    const auto raised = std::ranges::find(raisedClocks, profileRate, &RaisedClock::ProfileRate);
    if (raised != raisedClocks.end()) {
        rate = raised->DataRate;
        SETUP_BASE_CLOCK.Set(setup, raised->BaseClock);
    }
    SETUP_DRAM_DATA_RATE.Set(setup, rate);
    const UINT32 baseClock = SETUP_BASE_CLOCK.Get(setup);
    return baseClock != 0 ? rate * baseClock / NOMINAL_BASE_CLOCK : rate;
}

void WriteWhatFollowsFromRate(MutableBytes setup, UINT32 rate) {
    const bool fixed = rate <= gMemoryClocking.FastestRateWithFixedTermination;
    SETUP_DRAM_REFERENCE_CLOCK.Set(setup, 0);
    SETUP_DRAM_TERMINATION_NOMINAL.Set(setup, fixed ? 1 : 0);
    SETUP_DRAM_TERMINATION_WRITE.Set(setup, fixed ? 2 : 0);
    SETUP_DRAM_TERMINATION_PARK.Set(setup, fixed ? 2 : 0);
    SETUP_SPREAD_SPECTRUM.Set(setup, 0);
    if (rate > gMemoryClocking.FastestRateWithPowerSaving) {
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
