#include "tests/host/support/board_test.h"

#include "core/hardware.h"
#include "platform/board/board.h"
#include "platform/board/settings.h"
#include "platform/board/simulated_chip.h"
#include "platform/board/trace.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/protocol.h"

namespace {

class Board : public host::FirmwareTest {};
class WholeBoard : public host::BoardTest {};

class Latch final : public SimulatedChip {
public:
    UINT64 Read(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/) override { return Value; }
    void Write(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/, UINT64 value) override { Value = value; }

private:
    UINT64 Value = 0;
};

TEST_F(Board, ServesOnlyTheClaimedAddressesAndLogsTheirWrites) {
    static std::vector<std::string> log;
    static Latch latch;
    SetTraceSink([](std::string_view line) { log.emplace_back(line); });
    AttachChip(latch, HardwareSpace::Port, 0x7A0, 2);
    InstallBoard();
    log.clear();

    Port<UINT16>{0x7A1}.Write(0x5A);
    EXPECT_EQ(Port<UINT8>{0x7A0}.Read(), 0x5A);
    EXPECT_EQ(log, std::vector<std::string>{"board: port 7A1 = 005A"});

    auto* access = FindProtocol<HardwareAccessProtocol>();
    UINT64 value = 0;
    EXPECT_EQ(access->Read(access, HardwareSpace::Port, 0x79F, 1, &value), EFI_UNSUPPORTED);
    EXPECT_EQ(access->Read(access, HardwareSpace::Port, 0x7A2, 1, &value), EFI_UNSUPPORTED);
    EXPECT_EQ(access->Write(access, HardwareSpace::Msr, 0x7A0, 8, 0), EFI_UNSUPPORTED);
}

TEST_F(WholeBoard, NamesTheFirmwareInTheSystemTable) {
    InstallPlatform();
    EXPECT_EQ(StringView{gST->FirmwareVendor}, u"Tavrik");
    EXPECT_NE(gST->FirmwareRevision, 0U);
    const UINT32 stored = std::exchange(gST->Hdr.CRC32, 0);
    UINT32 checksum = 0;
    ASSERT_EQ(gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &checksum), EFI_SUCCESS);
    EXPECT_EQ(checksum, stored);
}

TEST_F(Board, LeavesOutTheComponentsThatASettingNames) {
    ApplyBoardSettings("without=other,hardware_access\n");
    InstallBoard();
    EXPECT_EQ(FindProtocol<HardwareAccessProtocol>(), nullptr);
}

TEST_F(Board, TakesTheLatestValueOfASetting) {
    ApplyBoardSettings("offset=7\nmodel=A=B\nnonsense\n");
    ApplyBoardSettings("offset=-3\ndata=00ff1a\n");
    EXPECT_EQ(static_cast<INT64>(BoardNumber("offset", 0)), -3);
    EXPECT_EQ(BoardNumber("nonsense", 9), 9U);
    EXPECT_EQ(BoardText("model"), "A=B");
    EXPECT_EQ(BoardBytes("data"), (std::vector<UINT8>{0x00, 0xFF, 0x1A}));
}

} // namespace
