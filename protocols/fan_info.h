// The board's fans: their names, their limits, and where `Setup` holds their settings.
#pragma once

#include "protocols/setup_variable.h"
#include "uefi/status.h"

#include <array>

enum FanMode : UINT8 {
    FAN_MODE_CUSTOMIZE,
    FAN_MODE_SILENT,
    FAN_MODE_STANDARD,
    FAN_MODE_PERFORMANCE,
    FAN_MODE_FULL_SPEED,
    // Never stored by the driver.
    FAN_MODE_NONE = 0xFF,
};

constexpr EFI_STRING_ID FAN_NO_NAME = 0xFFFF;
constexpr UINT16 FAN_LIST_END = 255;

// The duty stays at the first value up to the first temperature, runs straight from point to point, stays at the last
// value up to the fifth temperature, and is 100 % from there on.
struct FanCurve {
    constexpr bool operator==(const FanCurve&) const = default;

    // In °C.
    std::array<UINT8, 5> Temperatures;
    // In percent.
    std::array<UINT8, 4> Duties;
};

struct FanSetupBlock {
    // A FanMode.
    UINT8 Mode;
    // 0 the processor's temperature, 1 the board's.
    UINT8 Source;
    // Of FAN_MODE_CUSTOMIZE.
    FanCurve Curve;
    UINT8 Reserved[3];
};
static_assert(sizeof(FanCurve) == 9 && sizeof(FanSetupBlock) == SETUP_FAN_BLOCK_SIZE);

#pragma pack(push, 1)

// What it points to stays the board's, and stays valid.
struct FanInfoRecord {
    EFI_STRING_ID NameId;
    // 0, 1 for the processor's temperature alone, or 2.
    UINT8 SourceCount;
    // The values that a point of the curve may not take: ascending, and ended by FAN_LIST_END.
    const UINT16* ExcludedTemps;
    const UINT16* ExcludedDuties;
    UINT16 MaxTemp;
    // The lowest temperature at which full speed may begin.
    UINT16 MinP5Temp;
    // Three: Silent, Standard and Performance.
    const FanCurve* Presets;
    // Of the fan's FanSetupBlock.
    UINT16 SetupOffset;
    UINT8 Reserved[20];
    // Easy mode shows the protocol's AlternateNameId in place of NameId.
    BOOLEAN UsesAlternateName;
};
static_assert(sizeof(FanInfoRecord) == 54 && offsetof(FanInfoRecord, MaxTemp) == 19 &&
              offsetof(FanInfoRecord, Presets) == 23 && offsetof(FanInfoRecord, SetupOffset) == 31);

struct FanInfoProtocol {
    static constexpr EFI_GUID Guid = "C6BFFE24-006A-452F-BC16-FBD8D2C13689"_guid;

    EFI_STRING_ID AlternateNameId;
    // The package list that holds the names.
    EFI_HII_HANDLE Strings;
    UINT8 Reserved;
    // At least four: easy mode names its rows after the first ones.
    const FanInfoRecord* Records;
    // The caller frees the copy with FreePool.
    EFI_STATUS(EFIAPI* GetFanTable)(UINT8* count, FanInfoRecord** table);
};
static_assert(sizeof(FanInfoProtocol) == 27 && offsetof(FanInfoProtocol, Records) == 11);

#pragma pack(pop)
