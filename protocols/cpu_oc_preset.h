// Optional: one-step overclocking. At POST the driver picks the preset for the processor and hands it to the board.
#pragma once

#include "protocols/setup_variable.h"

// In the units of the `Setup` fields of the same names.
struct CpuOcPreset {
    UINT8 Reserved1[10];
    UINT16 Reserved2 = 1;
    UINT8 Reserved3[4] = {0xFF};
    UINT16 BaseClock;
    UINT8 SpreadSpectrum;
    UINT8 CoreVoltageMode;
    UINT16 CoreVoltageOffset;
    UINT16 CoreVoltageFixed;
    UINT16 SystemAgentVoltage;
    UINT8 Reserved4[4] = {0, 0, 3};
    UINT8 CStates;
    UINT8 LoadLineCalibration;

    // Calls `store(field, value)` for each field of `Setup` that applying the preset changes.
    void ForEachSetting(auto&& store) const {
        store(SETUP_CPU_OC_PRESET_APPLIED, UINT8{1});
        store(SETUP_CORE_VOLTAGE_MODE, CoreVoltageMode);
        store(SETUP_CORE_VOLTAGE_OFFSET, CoreVoltageOffset);
        store(SETUP_LOAD_LINE_CALIBRATION, LoadLineCalibration);
        store(SETUP_CORE_VOLTAGE_FIXED, CoreVoltageFixed);
        store(SETUP_SYSTEM_AGENT_VOLTAGE, SystemAgentVoltage);
        store(SETUP_CPU_C_STATES, CStates);
        store(SETUP_BASE_CLOCK, BaseClock);
        store(SETUP_SPREAD_SPECTRUM, SpreadSpectrum);
    }
};
static_assert(sizeof(CpuOcPreset) == 32 && offsetof(CpuOcPreset, BaseClock) == 16 &&
              offsetof(CpuOcPreset, SystemAgentVoltage) == 24 && offsetof(CpuOcPreset, CStates) == 30);

struct CpuOcPresetProtocol {
    static constexpr EFI_GUID Guid = "2A7732D6-2006-49BC-9EE5-C1B28C0AE998"_guid;

    UINT8 Reserved[40];
    const CpuOcPreset* Preset; // set by the driver
};
static_assert(offsetof(CpuOcPresetProtocol, Preset) == 40);

// `EzConfigData` (SetupVariableGuid): the platform creates it, and the driver records in it what it has found.
struct EzConfigData {
    UINT8 DisplayAdapters; // overclocking is offered only with a graphics card
    UINT8 Reserved[4];
    BOOLEAN PresetAvailable;
    UINT8 Model; // 0 for a processor without a preset of its own
};
static_assert(sizeof(EzConfigData) == 7 && offsetof(EzConfigData, PresetAvailable) == 5);
inline constexpr StringView EZ_CONFIG_NAME = u"EzConfigData";
