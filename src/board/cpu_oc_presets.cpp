#include "board/cpu_oc_presets.h"

#include "board/base_clock.h"
#include "board/cmos_notices.h"
#include "board/cpu_brand.h"
#include "board/cpu_straps.h"
#include "board/display_adapters.h"
#include "core/board_info.h"
#include "core/boot_flow_state.h"
#include "core/hardware.h"
#include "protocols/cpu_oc_preset.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

constexpr UINT8 VOLTAGE_OFFSET = 1;
constexpr UINT8 VOLTAGE_FIXED = 2;
constexpr UINT16 SYSTEM_AGENT_MILLIVOLTS = 1100;

constexpr CpuOcPreset Fixed(UINT16 baseClock, UINT16 millivolts) {
    return {.BaseClock = baseClock,
            .CoreVoltageMode = VOLTAGE_FIXED,
            .CoreVoltageFixed = millivolts,
            .SystemAgentVoltage = SYSTEM_AGENT_MILLIVOLTS};
}

struct CpuModel {
    std::string_view Name;
    UINT8 Number; // as `EzConfigData` has it
    CpuOcPreset Preset;
};

constexpr CpuModel OTHER_MODEL{.Preset = {.BaseClock = 1100,
                                          .CoreVoltageMode = VOLTAGE_OFFSET,
                                          .CoreVoltageOffset = 100,
                                          .SystemAgentVoltage = SYSTEM_AGENT_MILLIVOLTS}};

// The first name that the brand contains wins, so a name stands before those that it extends.
constexpr CpuModel CPU_OC_PRESET_TABLE[] = {
    {"i7-6700K", 1, Fixed(1100, 1380)},  {"i7-6700T", 3, Fixed(1410, 1350)},  {"i7-6700", 2, Fixed(1290, 1380)},
    {"i5-6600K", 4, Fixed(1230, 1380)},  {"i5-6600T", 6, Fixed(1430, 1350)},  {"i5-6600", 5, Fixed(1300, 1380)},
    {"i5-6500T", 8, Fixed(1360, 1350)},  {"i5-6500", 7, Fixed(1240, 1350)},   {"i5-6402P", 9, Fixed(1340, 1350)},
    {"i5-6400T", 11, Fixed(1400, 1350)}, {"i5-6400", 10, Fixed(1340, 1350)},  {"i3-6320", 12, Fixed(1076, 1350)},
    {"i3-6300T", 14, Fixed(1100, 1350)}, {"i3-6300", 13, Fixed(1100, 1350)},  {"i3-6100T", 16, Fixed(1100, 1300)},
    {"i3-6100", 15, Fixed(1100, 1320)},  {"i3-6098P", 17, Fixed(1100, 1300)}, {"G4520", 18, Fixed(1100, 1350)},
    {"G4500T", 20, Fixed(1100, 1320)},   {"G4500", 19, Fixed(1100, 1350)},    {"G4400T", 22, Fixed(1100, 1300)},
    {"G4400", 21, Fixed(1100, 1350)},    {"G3920", 23, Fixed(1100, 1300)},    {"G3900T", 25, Fixed(1100, 1300)},
    {"G3900", 24, Fixed(1100, 1300)},
};

const CpuModel& FindModel(std::string_view brand) {
    const auto* found = std::ranges::find_if(CPU_OC_PRESET_TABLE,
                                             [brand](const CpuModel& model) { return brand.contains(model.Name); });
    return found != std::end(CPU_OC_PRESET_TABLE) ? *found : OTHER_MODEL;
}

bool HasUnlimitedRatios() {
    constexpr UINT64 OVERCLOCKING_BINS = 7 << 17;
    return (MSR_FLEX_RATIO.Read() & OVERCLOCKING_BINS) == OVERCLOCKING_BINS;
}

// An unknown processor that is rated just below 4.2 GHz is taken only that far.
void LimitUnknownModel(CpuOcPreset& preset) {
    constexpr UINT32 LIMIT_IN_100_KHZ = 42000;
    if (const UINT32 ratio = GetNominalCpuRatio(); ratio == 39 || ratio == 40) {
        preset.BaseClock = LIMIT_IN_100_KHZ / ratio;
    }
}

void ResetWithPowerCycle() {
    constexpr Port<UINT8> RESET_CONTROL{0xCF9};
    constexpr UINT8 FULL_RESET = 0x0E;
    RESET_CONTROL.Update(FULL_RESET, FULL_RESET);
}

} // namespace

EFI_STATUS DetectCpuOcPreset() {
    TRY(ReadSetupVariable());
    UINT32 attributes = 0;
    auto config = TRY(ReadVariable<EzConfigData>(EZ_CONFIG_NAME, SetupVariableGuid, &attributes));
    auto* board = TRY(LocateProtocol<CpuOcPresetProtocol>());
    config.DisplayAdapters = CountDisplayAdapters();
    if (config.DisplayAdapters != 0 && !HasUnlimitedRatios()) {
        const CpuModel& model = FindModel(CpuBrandString().value_or(""));
        config.PresetAvailable = 1;
        config.Model = model.Number;
        board->Preset = &model.Preset;
    }
    return WriteVariable(EZ_CONFIG_NAME, SetupVariableGuid, attributes, BytesOf(config));
}

EFI_STATUS ApplyCpuOcPreset(const BootFlowRecord& /*request*/) {
    const auto config = TRY(ReadVariable<EzConfigData>(EZ_CONFIG_NAME, SetupVariableGuid));
    const auto* board = TRY(LocateProtocol<CpuOcPresetProtocol>());
    if (config.PresetAvailable == 0 || board->Preset == nullptr) {
        return EFI_SUCCESS;
    }
    UINT32 attributes = 0;
    auto setup = TRY(ReadSetupVariable(&attributes));
    CpuOcPreset preset = *board->Preset;
    if (config.Model == OTHER_MODEL.Number) {
        LimitUnknownModel(preset);
    }
    preset.ForEachSetting([&setup](auto field, auto value) { field.Set(setup, value); });
    const EFI_STATUS status = WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes, setup);

    Ignore(ApplyBclkSettings());
    Ignore(gBS->Stall(1000));
    ClearCmosToken8300();
    // A request stored to outlive a reset would otherwise come back after this one, and reset the machine for ever.
    ConsumeBootFlowRequest(BOOT_FLOW_HOOK_12);
    ResetWithPowerCycle();
    return status;
}
