// The memory modules and the sets of timings that each offers, as the DRAM timing editor shows them.
#pragma once

#include "uefi/status.h"

#include <array>

constexpr UINTN MAX_DRAM_VALUE_SETS = 5;
constexpr UINTN MAX_DRAM_TIMINGS = 10;
constexpr UINTN SPD_SIZE = 512;

// The two for which the editor knows where the timings belong in `Setup`.
constexpr UINT8 DIMM_TYPE_DDR3 = 3;
constexpr UINT8 DIMM_TYPE_DDR4 = 4;

// The entries of DramTimingTable::Info that are shown.
enum DramInfo : UINT8 {
    DRAM_INFO_MODULE_SIZE = 1,
    DRAM_INFO_MANUFACTURER = 2,
    DRAM_INFO_MAX_BANDWIDTH = 3,
    DRAM_INFO_WEEK_YEAR = 6,
    DRAM_INFO_SPD_EXTENSION = 7,
};

struct DramTimingCell {
    UINT16 Value;
    // The value as it is displayed.
    std::array<CHAR16, 17> Text;
};
static_assert(sizeof(DramTimingCell) == 36);

// By value set, then by timing. The timings are the data rate, the voltage in 10 mV, tCL, tRCD, tRP and tRAS; then for
// DDR3 the command rate, tWR, tRFC and tRRD, and for DDR4 tRFC, tRRD_L, tRRD_S and tFAW.
using DramTimingCells = std::array<std::array<DramTimingCell, MAX_DRAM_TIMINGS>, MAX_DRAM_VALUE_SETS>;

struct DramTimingTable {
    DramTimingCells Cells;
    std::array<UINT8, MAX_DRAM_VALUE_SETS> HasData;
    // Of the value sets, and of the timings.
    std::array<const CHAR16*, MAX_DRAM_VALUE_SETS> RowName;
    std::array<const CHAR16*, MAX_DRAM_TIMINGS> ColumnName;
    std::array<const CHAR16*, 8> Info;
};
static_assert(sizeof(DramTimingTable) == 1992 && offsetof(DramTimingTable, HasData) == 1800 &&
              offsetof(DramTimingTable, RowName) == 1808 && offsetof(DramTimingTable, ColumnName) == 1848 &&
              offsetof(DramTimingTable, Info) == 1928);

struct MemorySlotRecord {
    UINT8 Reserved1;
    UINT8 DimmType;
    // SPD_SIZE bytes.
    const UINT8* Spd;
    UINT64 Reserved2;
    // Null for an empty slot. What it points to is the producer's own.
    const void* Module;
    const DramTimingTable* Timings;
    const CHAR16* Name;
};
static_assert(sizeof(MemorySlotRecord) == 48 && offsetof(MemorySlotRecord, Spd) == 8 &&
              offsetof(MemorySlotRecord, Module) == 0x18 && offsetof(MemorySlotRecord, Name) == 0x28);

// What the editor leaves for the producer about the slot on which it was opened.
struct DramTimingWorkRecord {
    // SPD_SIZE bytes; the editor allocates them if this is null.
    UINT8* SpdData;
    DramTimingCells Cells;
    // The editor zeroes these.
    std::array<UINT8, MAX_DRAM_VALUE_SETS * MAX_DRAM_TIMINGS> CellFlags;
    UINT8 Reserved[6];
};
static_assert(sizeof(DramTimingWorkRecord) == 1864 && offsetof(DramTimingWorkRecord, CellFlags) == 1808);

struct MemoryInfoProtocol {
    static constexpr EFI_GUID Guid = "C53ECA73-C1D7-43B5-9717-A435B203A86B"_guid;

    const MemorySlotRecord* Slots;
    // The editor allocates it if this is null.
    DramTimingWorkRecord* WorkRecord;
    UINT64 Reserved1[2];
    // Called each time before the editor reads the slots.
    EFI_STATUS(EFIAPI* Refresh)();
    UINT64 Reserved2[3];
    UINT8 SlotCount;
    // How many value sets, and how many timings.
    UINT16 RowCount;
    UINT16 ColumnCount;
    // Set by the setup driver. Opens the editor on that slot; EFI_NOT_READY outside setup.
    EFI_STATUS(EFIAPI* Launcher)(MemoryInfoProtocol* self, UINT16 slot);
};
static_assert(offsetof(MemoryInfoProtocol, Refresh) == 0x20 && offsetof(MemoryInfoProtocol, SlotCount) == 0x40 &&
              offsetof(MemoryInfoProtocol, RowCount) == 0x42 && offsetof(MemoryInfoProtocol, ColumnCount) == 0x44 &&
              offsetof(MemoryInfoProtocol, Launcher) == 0x48);
