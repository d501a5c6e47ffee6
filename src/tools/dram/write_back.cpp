#include "tools/dram/write_back.h"

#include "core/browser_data.h"
#include "forms/callback_context.h"
#include "protocols/setup_variable.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

#include <algorithm>

namespace {

constexpr UINT16 RATES_ROUNDED_DOWN[] = {1066, 1466, 1866, 2266, 2666, 3066, 3466, 3866};

} // namespace

UINT16 ToMillivolts(UINT16 value) {
    return value * 10;
}

UINT16 RoundWriteRecovery(UINT16 clocks) {
    return clocks > 8 && clocks < 16 ? clocks + clocks % 2 : clocks;
}

UINT16 RoundDdrRate(UINT16 rate) {
    return std::ranges::contains(RATES_ROUNDED_DOWN, rate) ? rate + 1 : rate;
}

void StoreDramTiming(MutableBytes setup, UINT8 dimmType, UINTN timing, UINT16 value) {
    if (dimmType != DIMM_TYPE_DDR3 && dimmType != DIMM_TYPE_DDR4) {
        return;
    }
    const auto common = gDramTimingFields.Common;
    const auto own = dimmType == DIMM_TYPE_DDR3 ? gDramTimingFields.Ddr3 : gDramTimingFields.Ddr4;
    if (timing < common.size()) {
        common[timing].Store(setup, value);
    } else if (timing - common.size() < own.size()) {
        own[timing - common.size()].Store(setup, value);
    }
}

EFI_STATUS WriteDramTimingsToSetup(const DramTimingMarks& marks) {
    const BrowserDataAccess access;
    Buffer<> setup = TRY(Buffer<>::Allocate(SETUP_VARIABLE_SIZE));
    TRY(GetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME));
    const auto* memory = TRY(LocateProtocol<MemoryInfoProtocol>());
    for (UINTN timing = 0; timing < marks.size(); ++timing) {
        const auto& mark = marks[timing];
        if (!mark) {
            continue;
        }
        if (const DramTimingTable* table = TimingsOfSlot(*memory, mark->Slot)) {
            StoreDramTiming(setup, memory->Slots[mark->Slot].DimmType, timing,
                            table->Cells[mark->ValueSet][timing].Value);
        }
    }
    return SetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME);
}
