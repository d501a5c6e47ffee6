#include "tools/dram/write_back.h"

#include "core/browser_data.h"
#include "forms/callback_context.h"
#include "protocols/setup_variable.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

#include <algorithm>

namespace {

constexpr UINT16 RATES_ROUNDED_DOWN[] = {1066, 1466, 1866, 2266, 2666, 3066, 3466, 3866};

UINT16 ToMillivolts(UINT16 value) {
    return value * 10;
}

// Above 8 clocks, DDR3 has only even write recovery times.
UINT16 RoundWriteRecovery(UINT16 clocks) {
    return clocks > 8 && clocks < 16 ? clocks + clocks % 2 : clocks;
}

struct TimingField {
    template <typename T>
    constexpr TimingField(SetupField<T> field, UINT16 minimum, UINT16 maximum, UINT16 (*convert)(UINT16) = nullptr)
        : Offset{field.Offset}, Width{sizeof(T)}, Minimum{minimum}, Maximum{maximum}, Convert{convert} {}

    void Store(MutableBytes setup, UINT16 value) const {
        value = std::clamp(Convert != nullptr ? Convert(value) : value, Minimum, Maximum);
        if (Width == sizeof(UINT8)) {
            SetupField<UINT8>{Offset}.Set(setup, static_cast<UINT8>(value));
        } else {
            SetupField<UINT16>{Offset}.Set(setup, value);
        }
    }

    UINTN Offset;
    UINTN Width;
    UINT16 Minimum;
    UINT16 Maximum;
    UINT16 (*Convert)(UINT16);
};

// The first timings of both types. tRCD and tRP share a field, so the later one wins.
constexpr TimingField COMMON_FIELDS[] = {
    {SETUP_DRAM_DATA_RATE, 0, UINT16_MAX, RoundDdrRate},
    {SETUP_DRAM_VOLTAGE, 0, UINT16_MAX, ToMillivolts},
    {SETUP_DRAM_TCL, 4, 31},
    {SETUP_DRAM_TRCD_TRP, 8, 63},
    {SETUP_DRAM_TRCD_TRP, 8, 63},
    {SETUP_DRAM_TRAS, 28, 64},
};

constexpr TimingField DDR3_FIELDS[] = {
    {SETUP_DRAM_COMMAND_RATE, 0, 2},
    {SETUP_DRAM_TWR, 5, 16, RoundWriteRecovery},
    {SETUP_DRAM_TRFC, 15, 1023},
    {SETUP_DRAM_TRRD, 4, 15},
};

constexpr TimingField DDR4_FIELDS[] = {
    {SETUP_DRAM_TRFC, 15, 1023},
    {SETUP_DRAM_TRRD_L, 4, 15},
    {SETUP_DRAM_TRRD_S, 4, 15},
    {SETUP_DRAM_TFAW, 10, 63},
};

} // namespace

UINT16 RoundDdrRate(UINT16 rate) {
    return std::ranges::contains(RATES_ROUNDED_DOWN, rate) ? rate + 1 : rate;
}

void StoreDramTiming(MutableBytes setup, UINT8 dimmType, UINTN timing, UINT16 value) {
    if (dimmType != DIMM_TYPE_DDR3 && dimmType != DIMM_TYPE_DDR4) {
        return;
    }
    const std::span common{COMMON_FIELDS};
    const std::span own{dimmType == DIMM_TYPE_DDR3 ? DDR3_FIELDS : DDR4_FIELDS};
    (timing < common.size() ? common[timing] : own[timing - common.size()]).Store(setup, value);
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
