#include "platform/board/memory_timings.h"

#include "platform/board/forms/board_forms.h"
#include "platform/board/memory.h"
#include "platform/board/settings.h"
#include "protocols/memory_info.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/text.h"

#include <algorithm>

namespace {

using ValueSet = std::array<UINT16, MAX_DRAM_TIMINGS>;
enum Timing : UINT8 { DATA_RATE, VOLTAGE, TCL, TRCD, TRP, TRAS };

struct Generation {
    std::array<const CHAR16*, MAX_DRAM_TIMINGS> TimingNames;
    std::array<ValueSet, 2> StandardSets;
    // What a memory profile leaves unsaid.
    ValueSet ProfileBase;
    // The third byte of the SPD.
    UINT8 SpdType;
};

constexpr Generation DDR3{
    {u"Data Rate", u"Voltage", u"tCL", u"tRCD", u"tRP", u"tRAS", u"CR", u"tWR", u"tRFC", u"tRRD"},
    {{{2133, 150, 14, 14, 14, 36, 2, 16, 278, 6}, {1866, 150, 13, 13, 13, 32, 2, 14, 243, 5}}},
    {0, 165, 0, 0, 0, 0, 2, 16, 416, 8},
    0x0B,
};

constexpr Generation DDR4{
    {u"Data Rate", u"Voltage", u"tCL", u"tRCD", u"tRP", u"tRAS", u"tRFC", u"tRRD_L", u"tRRD_S", u"tFAW"},
    {{{2133, 120, 15, 15, 15, 36, 374, 6, 4, 23}, {1866, 120, 13, 13, 13, 32, 327, 5, 4, 22}}},
    {0, 135, 0, 0, 0, 0, 560, 8, 6, 34},
    0x0C,
};

struct Module {
    DramTimingTable Table{};
    std::array<UINT8, SPD_SIZE> Spd{};
    // What the table and the slot's record point to.
    String Name;
    String Size;
    String Bandwidth;
    String Date;
};

constexpr UINTN SLOT_COUNT = std::size(MEMORY_SLOT_NAMES);

std::array<MemorySlotRecord, SLOT_COUNT> gSlots{};

std::optional<ValueSet> ValuesOf(const Generation& generation, UINTN set) {
    ValueSet values{};
    if (const auto setting = BoardText(Narrow(Format(u"timing_set_%d", set)))) {
        const auto numbers = Split(*setting, ',');
        for (UINTN timing = 0; timing < std::min(numbers.size(), values.size()); ++timing) {
            values[timing] = static_cast<UINT16>(StrToNumber(Widen(numbers[timing]), 10));
        }
        return values;
    }
    if (set < generation.StandardSets.size()) {
        return generation.StandardSets[set];
    }
    const MemoryProfileProtocol& memory = InstalledMemory();
    const UINTN index = set - generation.StandardSets.size();
    if (index >= memory.Profiles.size() || memory.ProfilePresent[index] == 0) {
        return std::nullopt;
    }
    const MemoryProfile profile = memory.Profiles[index];
    values = generation.ProfileBase;
    values[DATA_RATE] = static_cast<UINT16>(profile.DataRate);
    values[TCL] = profile.Tcl;
    values[TRCD] = values[TRP] = profile.TrcdTrp;
    values[TRAS] = profile.Tras;
    return values;
}

DramTimingCell CellOf(UINTN timing, UINT16 value) {
    DramTimingCell cell{.Value = value};
    const String text = timing == VOLTAGE ? Format(u"%d.%02d V", value / 100, value % 100) : Format(u"%d", value);
    std::ranges::copy(text, cell.Text.begin());
    return cell;
}

void FillTimings(DramTimingTable& table, const Generation& generation) {
    table.RowName = {u"JEDEC 1", u"JEDEC 2", u"XMP 1", u"XMP 2", u"User"};
    table.ColumnName = generation.TimingNames;
    for (UINTN set = 0; set < MAX_DRAM_VALUE_SETS; ++set) {
        if (const auto values = ValuesOf(generation, set)) {
            table.HasData[set] = 1;
            for (UINTN timing = 0; timing < MAX_DRAM_TIMINGS; ++timing) {
                table.Cells[set][timing] = CellOf(timing, (*values)[timing]);
            }
        }
    }
}

MemorySlotRecord DescribeModule(Module& module, UINTN slot) {
    const MemoryProfileProtocol& memory = InstalledMemory();
    const UINT8 type = DimmTypeOf(slot);
    const Generation& generation = type == DIMM_TYPE_DDR3 ? DDR3 : DDR4;
    module = {.Spd = {0, 0, generation.SpdType},
              .Name = Format(u"DIMM_%a", MEMORY_SLOT_NAMES[slot]),
              .Size = Format(u"%d MB", memory.DimmSizes[slot]),
              .Bandwidth = Format(u"DDR%d-%d", type, memory.AutomaticDataRate),
              .Date = Format(u"%d / 2025", 12 + slot)};
    FillTimings(module.Table, generation);
    auto& info = module.Table.Info;
    info[DRAM_INFO_MANUFACTURER] = u"Tavrik";
    info[DRAM_INFO_MODULE_SIZE] = module.Size.c_str();
    info[DRAM_INFO_MAX_BANDWIDTH] = module.Bandwidth.c_str();
    info[DRAM_INFO_SPD_EXTENSION] = memory.ProfilePresent[0] != 0 ? u"XMP" : u"-";
    info[DRAM_INFO_WEEK_YEAR] = module.Date.c_str();
    return {.DimmType = type,
            .Spd = module.Spd.data(),
            .Module = &module,
            .Timings = &module.Table,
            .Name = module.Name.c_str()};
}

EFI_STATUS EFIAPI Refresh() {
    static std::array<Module, SLOT_COUNT> modules;
    for (UINTN slot = 0; slot < SLOT_COUNT; ++slot) {
        gSlots[slot] =
            InstalledMemory().DimmSizes[slot] != 0 ? DescribeModule(modules[slot], slot) : MemorySlotRecord{};
    }
    return EFI_SUCCESS;
}

MemoryInfoProtocol gMemoryInfo{
    .Slots = gSlots.data(),
    .Refresh = Refresh,
    .SlotCount = SLOT_COUNT,
    .RowCount = MAX_DRAM_VALUE_SETS,
    .ColumnCount = MAX_DRAM_TIMINGS,
};

EFI_STATUS StartEditor(EFI_QUESTION_ID /*question*/, const void* /*value*/) {
    return gMemoryInfo.Launcher != nullptr ? gMemoryInfo.Launcher(&gMemoryInfo, 0) : EFI_NOT_READY;
}

} // namespace

EFI_STATUS InstallMemoryInfo() {
    AttachToQuestion(QUESTION_DRAM_TIMING_EDITOR, StartEditor);
    return InstallOnNewHandle(gMemoryInfo);
}
