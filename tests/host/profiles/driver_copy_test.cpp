/*
 * Copies drivers from simulated support discs to a USB stick by way of the tool in setup, and
 * checks the stick, the messages and the last line of the board's trace. Tests add their discs
 * before OpenTool() brings up the disk menu; Copy() then goes from that menu back to it, so it can
 * be repeated in one session.
 */
#include "protocols/driver_copy.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/setup_test.h"
#include "tools/driver_copy/driver_copy.h"
#include "tools/driver_copy/tree_copier.h"
#include "uefi/protocol.h"

namespace {

using host::ByteVector;
using host::ENTER;
using host::Path;

class DriverCopyTest : public host::SetupTest {
public:
    host::MemoryDisk& AddDisc(UINT16 port) { return Machine.AddDisk(Path::Sata(port).Add(CdromNode{})); }

    void OpenTool() {
        EnterSetup();
        OpenTab("Tool");
        Open("Copy RAID Driver");
    }

    // From the disk menu to the disk menu. True unless the tool complains.
    bool Copy() {
        Press({ENTER});
        const bool failed = Machine.Log.Drew("Error Occur When Copy Files.");
        if (failed) {
            Press({ENTER});
        }
        // The screen and the trace must agree, whichever way the copy went.
        EXPECT_EQ(host::BoardTrace().back() != "board: driver copy: EFI_SUCCESS", failed);
        Press({ENTER});
        return !failed;
    }

    host::MemoryDisk& Stick = Machine.AddDisk(Path::Usb(1));
};

TEST_F(DriverCopyTest, ItRefusesOutsideSetup) {
    PowerOn();
    ASSERT_EQ(InstallDriverCopyProtocol(), EFI_SUCCESS);
    auto* tool = FindProtocol<DriverCopyProtocol>();
    EXPECT_EQ(tool->RunDriverCopy(tool), EFI_NOT_READY);
}

TEST_F(DriverCopyTest, TheLastSupportCdReplacesFilesWithWritableCopies) {
    // The four sources differ in their byte. Disc 1 is the last one with SATADRV: disc 2 has
    // another folder, and the disk at port 3 is not a disc.
    AddDisc(0).Put(u"SATADRV\\A.SYS", ByteVector{1});
    AddDisc(1).Put(u"SATADRV\\A.SYS", ByteVector{2}).Attributes = EFI_FILE_READ_ONLY;
    AddDisc(2).Put(u"MUSIC\\A.SYS", ByteVector{3});
    Machine.AddDisk(Path::Sata(3)).Put(u"SATADRV\\A.SYS", ByteVector{4});
    Stick.Put(u"A.SYS", ByteVector(100, 9));
    OpenTool();
    Press({SCAN_ESC});
    EXPECT_EQ(host::BoardTrace().back(), "board: driver copy: EFI_ABORTED");
    EXPECT_EQ(Stick.Get(u"A.SYS")->size(), 100);

    Press({ENTER});
    EXPECT_TRUE(Copy());
    EXPECT_EQ(Stick.Get(u"A.SYS"), ByteVector{2});
    // A read-only copy could not be replaced.
    EXPECT_TRUE(Copy());
}

TEST_F(DriverCopyTest, ADiskThatNoDriverNamesIsListedByWhereItIsPluggedIn) {
    AddDisc(0).Put(u"SATADRV\\A.SYS", ByteVector{1});
    OpenTool();
    EXPECT_TRUE(Machine.Log.Drew(R"(PCI(14|0)\USB(1,0)\)"));
    Snapshot("driver_copy_disks");
    Press({SCAN_ESC});
}

TEST_F(DriverCopyTest, EveryFailureOfADiskIsTold) {
    host::MemoryDisk& disc = AddDisc(0);
    disc.Put(u"SATADRV\\X64\\A.SYS", ByteVector(5000, 7));
    OpenTool();
    for (host::Fault* fault : {&disc.Reads, &Stick.Writes, &Stick.Flushes}) {
        // Fails the first operation, then the second and so on, until a copy ends before the nth
        // is reached; that last round must succeed. The test for nth == 1 lets the loop start
        // before the fault has had a chance to trip.
        for (UINTN nth = 1; nth == 1 || fault->Tripped(); ++nth) {
            fault->FailNth(nth);
            const bool copied = Copy();
            EXPECT_NE(copied, fault->Tripped()) << nth;
            // Failed or not, the copy must close its files.
            EXPECT_EQ(disc.OpenFiles + Stick.OpenFiles, 0);
        }
        fault->Clear();
    }
}

TEST_F(DriverCopyTest, FoldersNestOnlySoDeep) {
    host::MemoryDisk& disc = AddDisc(0);
    String path = u"SATADRV";
    for (int depth = 0; depth < MAX_COPY_DEPTH; ++depth) {
        path += u"\\D";
    }
    disc.MakeDirectory(path);
    OpenTool();
    EXPECT_TRUE(Copy());
    // One folder deeper than MAX_COPY_DEPTH below SATADRV.
    disc.MakeDirectory(path + u"\\D");
    EXPECT_FALSE(Copy());
}

} // namespace
