#include "tests/host/support/firmware_test.h"
#include "tools/dram/timing_data.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

namespace {

EFI_STATUS gRefreshStatus = EFI_SUCCESS;

EFI_STATUS EFIAPI Refresh() {
    return gRefreshStatus;
}

// Slot 0 is empty, slot 1 claims a module but has no table, and slots 2 and 3 have data in set 0 alone.
class DramData : public host::FirmwareTest {
protected:
    DramData() {
        for (UINTN index = 0; index < Tables.size(); ++index) {
            Tables[index].HasData[0] = 1;
            for (auto& set : Tables[index].Cells) {
                set.fill({static_cast<UINT16>(20 + index), {u'2', static_cast<CHAR16>(u'0' + index)}});
            }
            Slots[2 + index] = {.Spd = Spd.data(), .Module = this, .Timings = &Tables[index]};
        }
        Slots[1].Module = this;
        Spd.back() = 0x5A;
    }

    ~DramData() override {
        if (Memory.WorkRecord != nullptr) {
            FreePool(Memory.WorkRecord->SpdData);
            FreePool(Memory.WorkRecord);
        }
    }

    DramTimingData Load(UINT16 slot) {
        if (FindProtocol<MemoryInfoProtocol>() == nullptr) {
            EXPECT_EQ(InstallOnNewHandle(Memory), EFI_SUCCESS);
        }
        return *LoadDramTimingData(slot);
    }

    static auto CountMarks(const DramTimingData& data) {
        return std::ranges::count_if(data.Marks, [](const auto& mark) { return mark.has_value(); });
    }

    std::array<DramTimingTable, 2> Tables{};
    std::array<UINT8, SPD_SIZE> Spd{};
    std::array<MemorySlotRecord, 4> Slots{};
    MemoryInfoProtocol Memory{
        .Slots = Slots.data(), .Refresh = Refresh, .SlotCount = 4, .RowCount = 5, .ColumnCount = 10};
};

TEST_F(DramData, ASlotWithoutTimingsGivesWayToTheFirstThatHasSome) {
    for (const UINT16 slot : {0, 1, 2, 4, 0xFFFF}) {
        EXPECT_EQ(Load(slot).Selected().SlotNumber, 2) << slot;
        EXPECT_EQ(Memory.WorkRecord->Cells[4][9].Value, 20);
    }
    Memory.WorkRecord->CellFlags.fill(1);
    Memory.WorkRecord->Reserved[0] = 1;
    EXPECT_EQ(Load(3).Selected().SlotNumber, 3);
    EXPECT_EQ(Memory.WorkRecord->Cells[4][9].Value, 21);
    EXPECT_EQ(Memory.WorkRecord->SpdData[511], 0x5A);
    EXPECT_EQ(std::ranges::count(Memory.WorkRecord->CellFlags, 0), 50);
    EXPECT_EQ(Memory.WorkRecord->Reserved[0], 1);
}

TEST_F(DramData, CountsAndTextsAreKeptInsideTheTable) {
    Memory.RowCount = Memory.ColumnCount = 0xFFFF;
    Tables[0].Cells[0][0].Text.fill(u'9');
    const DramTimingData data = Load(2);
    EXPECT_EQ(data.SetCount(), 5);
    EXPECT_EQ(data.TimingCount(), 10);
    EXPECT_EQ(data.Selected().Text[0][0], String(17, u'9'));
}

TEST_F(DramData, WithNothingToShowTheLoadFails) {
    EXPECT_EQ(LoadDramTimingData(0).error(), EFI_NOT_FOUND);
    Load(2);
    gRefreshStatus = EFI_DEVICE_ERROR;
    EXPECT_EQ(LoadDramTimingData(2).error(), EFI_DEVICE_ERROR);
    gRefreshStatus = EFI_SUCCESS;
    Memory.ColumnCount = 0;
    EXPECT_EQ(LoadDramTimingData(2).error(), EFI_NOT_FOUND);
    Memory.ColumnCount = 10;
    Memory.SlotCount = 2;
    EXPECT_EQ(LoadDramTimingData(2).error(), EFI_NOT_FOUND);
}

TEST_F(DramData, AMarkInAnotherSlotReplacesTheFirstAndAWholeSetToggles) {
    DramTimingData data = Load(2);
    data.ToggleValueSet(0);
    data.SelectedSlot = 1;
    data.ToggleCell(0, 3);
    EXPECT_EQ(data.MarkedText(2), u"20");
    EXPECT_EQ(data.MarkedText(3), u"21");
    data.ToggleValueSet(0);
    EXPECT_EQ(data.MarkedText(2), u"21");
    EXPECT_EQ(CountMarks(data), 10);
    data.ToggleValueSet(0);
    EXPECT_EQ(CountMarks(data), 0);
}

TEST_F(DramData, AValueWithoutDataIsMarkedAndListedLikeAnyOther) {
    Tables[0].Cells[0][5].Text = {};
    DramTimingData data = Load(2);
    data.ToggleCell(1, 0);
    data.ToggleCell(0, 5);
    EXPECT_TRUE(data.IsMarked(1, 0) && data.IsMarked(0, 5));
    EXPECT_EQ(data.MarkedText(0), u"");
    EXPECT_EQ(data.MarkedText(5), u"");
    data.ToggleValueSet(0);
    EXPECT_EQ(CountMarks(data), 10);
    EXPECT_TRUE(data.IsMarked(0, 0) && data.IsMarked(0, 5));
    data.ToggleValueSet(0);
    EXPECT_EQ(CountMarks(data), 0);
}

} // namespace
