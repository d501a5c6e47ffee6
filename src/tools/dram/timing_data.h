// What the DRAM timing editor works on: its copy of the modules' timings, and the user's choice among them.
#pragma once

#include "protocols/memory_info.h"
#include "uefi/result.h"

#include <optional>
#include <vector>

// A slot that holds a module.
struct DramSlotView {
    UINT16 SlotNumber = 0;
    String Name;
    std::array<bool, MAX_DRAM_VALUE_SETS> HasData{};
    // By value set, then by timing. Empty throughout a set without data.
    std::array<std::array<String, MAX_DRAM_TIMINGS>, MAX_DRAM_VALUE_SETS> Text;
    std::array<String, 8> Info;
};

// Where a timing is to take its value from.
struct DramTimingMark {
    UINT16 Slot = 0;
    int ValueSet = 0;

    bool operator==(const DramTimingMark&) const = default;
};

// By timing, for all slots together: a new mark replaces the one that the timing had.
using DramTimingMarks = std::array<std::optional<DramTimingMark>, MAX_DRAM_TIMINGS>;

struct DramTimingData {
    int SetCount() const { return static_cast<int>(SetNames.size()); }
    int TimingCount() const { return static_cast<int>(TimingNames.size()); }
    const DramSlotView& Selected() const { return Slots[SelectedSlot]; }

    // These act on the selected slot. A cell without a text cannot be marked, since its mark would not show.
    bool IsMarked(int set, int timing) const;
    void ToggleCell(int set, int timing);
    // Marks every cell of the set, or clears them if all are marked already.
    void ToggleValueSet(int set);

    // Of the cell that the timing's mark names, in whichever slot; empty without a mark.
    StringView MarkedText(int timing) const;

    // In the order of their numbers; never empty.
    std::vector<DramSlotView> Slots;
    int SelectedSlot = 0;
    std::vector<String> SetNames;
    std::vector<String> TimingNames;
    DramTimingMarks Marks;
};

// Null for a slot that is empty or does not exist.
const DramTimingTable* TimingsOfSlot(const MemoryInfoProtocol& memory, UINT16 slot);

// Selects the slot, or if that holds no module the first that does, and fills the protocol's work record from it.
// EFI_NOT_FOUND without the protocol, a module, a value set or a timing.
Result<DramTimingData> LoadDramTimingData(UINT16 slot);
