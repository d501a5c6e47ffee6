// The board's `Setup` variable, and the fields of it that the driver reads or writes by name.
#pragma once

#include "protocols/setup_field.h"

constexpr StringView SETUP_VARIABLE_NAME = u"Setup";
constexpr EFI_GUID SetupVariableGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr UINTN SETUP_VARIABLE_SIZE = 4360;

// builder/board reads the declarations below to place the reference board's questions.

// The power-on screen and setup itself
constexpr SetupField<UINT8> SETUP_MEMORY_PROFILE_LOGO{4302};
constexpr SetupField<UINT8> SETUP_FULL_HD{4312};
constexpr SetupField<UINT8> SETUP_PASSWORD_POLICY{4349}; // 1 ask on entering setup, 2 ask at every start
constexpr SetupField<UINT8> SETUP_START_PAGE{4350};
constexpr SetupField<UINT8> SETUP_TOGGLE_FLAG{4352};

// Booting
constexpr SetupField<UINT8> SETUP_ERASE_LEGACY_RSDP{4244};
constexpr SetupField<UINT8> SETUP_BOOT_SLOTS_OFFERED{4268};
constexpr SetupField<UINT8> SETUP_BOOT_SLOT_COUNTDOWN{4269};
constexpr SetupField<UINT8> SETUP_BOOT_SLOT_SECONDS{4270};

// The processor's clocks and voltages (in millivolts); 0 is automatic
constexpr SetupField<UINT8> SETUP_CPU_C_STATES{0x4B9};
constexpr SetupField<UINT16> SETUP_BASE_CLOCK{0x102E}; // in 100 kHz
constexpr SetupField<UINT8> SETUP_SPREAD_SPECTRUM{0x1030};
constexpr SetupField<UINT16> SETUP_SYSTEM_AGENT_VOLTAGE{0x10B9};
constexpr SetupField<UINT8> SETUP_CORE_VOLTAGE_MODE{0x10BD};
constexpr SetupField<UINT16> SETUP_CORE_VOLTAGE_FIXED{0x10BE};
constexpr SetupField<UINT8> SETUP_LOAD_LINE_CALIBRATION{0x10C0};
constexpr SetupField<UINT16> SETUP_CORE_VOLTAGE_OFFSET{0x10C2};
constexpr SetupField<UINT8> SETUP_CPU_QUICK_OC{0x10CA};
constexpr SetupField<UINT8> SETUP_CPU_OC_PRESET_APPLIED{0x10CF};

// Memory; 0 is automatic
constexpr SetupField<UINT8> SETUP_MEMORY_PROFILE{2139};
constexpr SetupField<UINT8> SETUP_DRAM_POWER_SAVING{1264};
constexpr SetupField<UINT8> SETUP_DRAM_REFERENCE_CLOCK{1731};
constexpr SetupField<UINT8> SETUP_DRAM_TERMINATION_NOMINAL{1732};
constexpr SetupField<UINT8> SETUP_DRAM_TERMINATION_WRITE{1733};
constexpr SetupField<UINT8> SETUP_DRAM_TERMINATION_PARK{1734};
constexpr SetupField<UINT16> SETUP_DRAM_TCL{0x6CC};
constexpr SetupField<UINT16> SETUP_DRAM_TFAW{0x6CF};
constexpr SetupField<UINT16> SETUP_DRAM_TRAS{0x6D1};
constexpr SetupField<UINT16> SETUP_DRAM_TRCD_TRP{0x6D3};
constexpr SetupField<UINT16> SETUP_DRAM_TRFC{0x6D7};
constexpr SetupField<UINT8> SETUP_DRAM_TRRD{0x6D9};
constexpr SetupField<UINT16> SETUP_DRAM_TWR{0x6DB};
constexpr SetupField<UINT8> SETUP_DRAM_COMMAND_RATE{0x6DE};
constexpr SetupField<UINT16> SETUP_DRAM_DATA_RATE{0x6DF};
constexpr SetupField<UINT16> SETUP_DRAM_TRRD_L{0x6E2};
constexpr SetupField<UINT16> SETUP_DRAM_TRRD_S{0x6E4};
constexpr SetupField<UINT16> SETUP_DRAM_VOLTAGE{0x10BB};

// The hardware monitor. The mode is the first byte of a fan's block; the other fans' blocks follow the CPU fan's.
constexpr SetupField<UINT8> SETUP_CPU_TEMPERATURE_LIMIT{4149};
constexpr SetupField<UINT8> SETUP_CPU_FAN_MODE{4150};
constexpr UINTN SETUP_FAN_BLOCK_SIZE = 14;

// Mirrored in the variable `Ep`
constexpr SetupField<UINT8> SETUP_EP_ENABLED{1438};
constexpr SetupField<UINT8> SETUP_EP_MODE{1439};
constexpr SetupField<UINT32> SETUP_EP_SIZE{1441};
constexpr SetupField<UINT64> SETUP_EP_KEY_A{1445};
constexpr SetupField<UINT64> SETUP_EP_KEY_B{1453};

// Restored from `TVKRSTConfigData` after the defaults are loaded
constexpr SetupField<UINT8> SETUP_RAID_UEFI_DRIVER{4251};
constexpr SetupField<UINT8> SETUP_RAID_REMAP_1{3954};
constexpr SetupField<UINT8> SETUP_RAID_REMAP_2{3962};
constexpr SetupField<UINT8> SETUP_RAID_REMAP_3{3966};
constexpr SetupField<UINT8> SETUP_RAID_SETTINGS_IMPORTED{4355};

// Fields of `CpuSetup`, which has the size of `Setup`
constexpr SetupField<UINT8> CPU_SETUP_ACTIVE_CORES{0x4B2};
constexpr SetupField<UINT8> CPU_SETUP_MULTITHREADING{0x4B8};
constexpr SetupField<UINT8> CPU_SETUP_TURBO_FLEX_RATIO{0x595}; // used in mode 2
constexpr SetupField<UINT8> CPU_SETUP_FABRIC_CLOCK{0x5BB};
constexpr SetupField<UINT8> CPU_SETUP_FLEX_RATIO_MODE{0x683};
constexpr SetupField<UINT8> CPU_SETUP_FLEX_RATIO{0x684}; // used in mode 1
