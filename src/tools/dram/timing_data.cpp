#include "tools/dram/timing_data.h"

#include "uefi/memory.h"
#include "uefi/protocol.h"

#include <algorithm>
#include <ranges>

namespace {

String CopyText(const CHAR16* text) {
    return text != nullptr ? text : u"";
}

std::vector<String> CopyNames(std::span<const CHAR16* const> names, UINTN count) {
    std::vector<String> copies;
    for (const CHAR16* name : names | std::views::take(count)) {
        copies.push_back(CopyText(name));
    }
    return copies;
}

DramSlotView ViewOf(const MemorySlotRecord& record, UINT16 number) {
    const DramTimingTable& table = *record.Timings;
    DramSlotView view{.SlotNumber = number, .Name = CopyText(record.Name)};
    std::ranges::transform(table.Info, view.Info.begin(), CopyText);
    for (UINTN set = 0; set < MAX_DRAM_VALUE_SETS; ++set) {
        view.HasData[set] = table.HasData[set] != 0;
        if (view.HasData[set]) {
            std::ranges::transform(table.Cells[set], view.Text[set].begin(), [](const DramTimingCell& cell) {
                return String{cell.Text.begin(), std::ranges::find(cell.Text, u'\0')};
            });
        }
    }
    return view;
}

// What is allocated here belongs to the protocol from then on.
EFI_STATUS FillWorkRecord(MemoryInfoProtocol& memory, const MemorySlotRecord& slot) {
    if (memory.WorkRecord == nullptr) {
        memory.WorkRecord = TRY(Buffer<DramTimingWorkRecord>::Allocate(1)).Release();
    }
    DramTimingWorkRecord& record = *memory.WorkRecord;
    record.Cells = slot.Timings->Cells;
    record.CellFlags = {};
    if (record.SpdData == nullptr) {
        record.SpdData = TRY(Buffer<>::Allocate(SPD_SIZE)).Release();
    }
    if (slot.Spd != nullptr) {
        std::copy_n(slot.Spd, SPD_SIZE, record.SpdData);
    } else {
        std::fill_n(record.SpdData, SPD_SIZE, 0);
    }
    return EFI_SUCCESS;
}

} // namespace

bool DramTimingData::IsMarked(int set, int timing) const {
    return Marks[timing] == DramTimingMark{Selected().SlotNumber, set};
}

void DramTimingData::ToggleCell(int set, int timing) {
    // A value without data may be marked too: it is not drawn, but listed and written like any other.
    if (IsMarked(set, timing)) {
        Marks[timing].reset();
    } else {
        Marks[timing] = {Selected().SlotNumber, set};
    }
}

void DramTimingData::ToggleValueSet(int set) {
    const auto timings = std::views::iota(0, TimingCount());
    const bool allMarked = std::ranges::all_of(timings, [&](int timing) { return IsMarked(set, timing); });
    for (const int timing : timings) {
        if (IsMarked(set, timing) == allMarked) {
            ToggleCell(set, timing);
        }
    }
}

StringView DramTimingData::MarkedText(int timing) const {
    const auto& mark = Marks[timing];
    if (!mark) {
        return {};
    }
    return std::ranges::find(Slots, mark->Slot, &DramSlotView::SlotNumber)->Text[mark->ValueSet][timing];
}

const DramTimingTable* TimingsOfSlot(const MemoryInfoProtocol& memory, UINT16 slot) {
    const bool populated = memory.Slots != nullptr && slot < memory.SlotCount && memory.Slots[slot].Module != nullptr;
    return populated ? memory.Slots[slot].Timings : nullptr;
}

Result<DramTimingData> LoadDramTimingData(UINT16 slot) {
    auto* memory = TRY(LocateProtocol<MemoryInfoProtocol>());
    if (const EFI_STATUS status = memory->Refresh(); IsError(status)) {
        return status;
    }
    DramTimingData data;
    for (UINT16 number = 0; number < memory->SlotCount; ++number) {
        if (const DramTimingTable* table = TimingsOfSlot(*memory, number)) {
            if (number == slot) {
                data.SelectedSlot = static_cast<int>(data.Slots.size());
            }
            data.Slots.push_back(ViewOf(memory->Slots[number], number));
            data.SetNames = CopyNames(table->RowName, memory->RowCount);
            data.TimingNames = CopyNames(table->ColumnName, memory->ColumnCount);
        }
    }
    if (data.SetNames.empty() || data.TimingNames.empty()) {
        return EFI_NOT_FOUND;
    }
    // The editor itself has no use for the record.
    Ignore(FillWorkRecord(*memory, memory->Slots[data.Selected().SlotNumber]));
    return data;
}
