#include "board/cpu_straps.h"

#include "board/base_clock.h"
#include "board/cpu_brand.h"
#include "board/pci_function.h"
#include "core/board_info.h"
#include "protocols/browser_variables.h"
#include "protocols/reset_type.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <bit>

namespace {

constexpr PciFunction POWER_CONTROLLER{0, 0x1F, 2};
constexpr UINT16 POWER_CONTROLLER_BASE = 0x48;
constexpr UINT64 POWER_STRAPS = 0xEC;
constexpr UINT32 STRAP_FABRIC_CLOCK = 0x3;

constexpr PciFunction SPI_CONTROLLER{0, 0x1F, 5};
constexpr UINT16 SPI_CONTROLLER_BASE = 0x10;
constexpr UINT64 SPI_STRAP_CONTROL = 0xF4;
constexpr UINT8 STRAPS_CHANGED = 0x01;
constexpr UINT64 SPI_STRAPS = 0xF8;
constexpr UINT16 STRAP_ACTIVE_CORES = 0x000E;
constexpr UINT16 STRAP_FLEX_RATIO = 0x0FC0;
constexpr UINT16 STRAP_MULTITHREADING = 0x1000;

constexpr UINT64 FLEX_RATIO_FIELD = 0x0FF00;
constexpr UINT64 FLEX_RATIO_ENABLED = 0x10000;

enum FlexRatioMode : UINT8 { FLEX_RATIO_AUTO, FLEX_RATIO_MANUAL, FLEX_RATIO_TURBO };

struct ClockSettings {
    UINT16 BaseClock;
    UINT8 FabricClock;
    UINT8 ActiveCores;
    bool Multithreading;
    UINT8 FlexRatioMode;
    UINT8 FlexRatio;
};

ClockSettings gEntrySettings;
bool gNeedsPowerCycle = false;

Result<ClockSettings> ReadClockSettings() {
    const auto cpu = TRY(GetVariableAlloc(u"CpuSetup", CpuSetupGuid));
    const UINT8 mode = CPU_SETUP_FLEX_RATIO_MODE.Get(cpu);
    return ClockSettings{
        .BaseClock = ReadSetupField(SETUP_BASE_CLOCK).value_or(0),
        .FabricClock = CPU_SETUP_FABRIC_CLOCK.Get(cpu),
        .ActiveCores = CPU_SETUP_ACTIVE_CORES.Get(cpu),
        .Multithreading = CPU_SETUP_MULTITHREADING.Get(cpu) != 0,
        .FlexRatioMode = mode,
        .FlexRatio = (mode == FLEX_RATIO_TURBO ? CPU_SETUP_TURBO_FLEX_RATIO : CPU_SETUP_FLEX_RATIO).Get(cpu),
    };
}

// Keeps the processor at its rated speed while it boots on a raised base clock.
UINT32 RatioForBaseClock(UINT32 baseClock) {
    constexpr UINT32 RATED_CLOCK = 1000;
    constexpr UINT32 HIGHEST_SCALED_CLOCK = 2200;
    constexpr UINT32 LOWEST_RATIO = 8;
    if (baseClock <= RATED_CLOCK) {
        return 0;
    }
    return baseClock > HIGHEST_SCALED_CLOCK ? LOWEST_RATIO
                                            : std::max(GetNominalCpuRatio() * RATED_CLOCK / baseClock, LOWEST_RATIO);
}

// 0 leaves the ratio to the processor.
UINT32 FlexRatio(const ClockSettings& settings) {
    switch (settings.FlexRatioMode) {
    case FLEX_RATIO_AUTO:
        return RatioForBaseClock(settings.BaseClock);
    case FLEX_RATIO_MANUAL:
    case FLEX_RATIO_TURBO:
        return settings.FlexRatio < GetNominalCpuRatio() ? settings.FlexRatio : 0;
    default:
        return 0;
    }
}

// 0 for a controller that is absent or has been given no address.
UINT64 RegisterBase(PciFunction controller, UINT16 baseRegister) {
    return controller.IsPresent() ? controller.Read<UINT32>(baseRegister) & 0xFFFFF000 : 0;
}

template <typename T>
T WithField(T word, T mask, UINT32 value) {
    return (word & ~mask) | ((T{1} << std::countr_zero(mask)) * value & mask);
}

void SetPowerStraps(UINT64 base, const ClockSettings& settings) {
    const MemoryRegister<UINT32> straps{base + POWER_STRAPS};
    if ((straps.Read() & STRAP_FABRIC_CLOCK) != settings.FabricClock) {
        straps.Update(STRAP_FABRIC_CLOCK, settings.FabricClock);
    }
}

void SetSpiStraps(UINT64 base, const ClockSettings& settings) {
    const MemoryRegister<UINT16> straps{base + SPI_STRAPS};
    const UINT16 before = straps.Read();
    const UINT32 ratio = FlexRatio(settings);
    UINT16 value = WithField(before, STRAP_FLEX_RATIO, ratio);
    if (value != before) {
        MSR_FLEX_RATIO.Write(WithField(MSR_FLEX_RATIO.Read(), FLEX_RATIO_FIELD, ratio) | FLEX_RATIO_ENABLED);
    }
    value = WithField(value, STRAP_MULTITHREADING, settings.Multithreading ? 1 : 0);
    straps.Write(WithField(value, STRAP_ACTIVE_CORES, settings.ActiveCores));
    MemoryRegister<UINT8>{base + SPI_STRAP_CONTROL}.Update(STRAPS_CHANGED, STRAPS_CHANGED);
}

void ApplyCpuRatioSettings(const ClockSettings& settings) {
    // The base clock stays raised until the power cycle, so the lowered ratio must too.
    if (settings.BaseClock == 0 && gEntrySettings.BaseClock != 0) {
        return;
    }
    if (const UINT64 base = RegisterBase(POWER_CONTROLLER, POWER_CONTROLLER_BASE)) {
        SetPowerStraps(base, settings);
    }
    if (const UINT64 base = RegisterBase(SPI_CONTROLLER, SPI_CONTROLLER_BASE)) {
        SetSpiStraps(base, settings);
    }
}

UINT32 EFIAPI GetResetType(UINT32 requested) {
    return gNeedsPowerCycle ? RESET_TYPE_POWER_CYCLE : requested;
}

ResetTypeProtocol gResetType{1, GetResetType};

} // namespace

void CacheSetupVariables() {
    gEntrySettings = ReadClockSettings().value_or(ClockSettings{});
}

EFI_STATUS InitCpuClockSettings() {
    const ClockSettings settings = TRY(ReadClockSettings());
    gNeedsPowerCycle = WereClockSettingsSent() || settings.FabricClock != gEntrySettings.FabricClock ||
                       settings.ActiveCores != gEntrySettings.ActiveCores;
    ApplyCpuRatioSettings(settings);
    return InstallOnNewHandle(gResetType);
}
