/*
 * Runs ScreenCapture() against simulated USB disks and compares the message it shows and the BMP
 * it leaves. The fixture fixes the screen at 1366 x 768 and the clock at 14:07:09 on 5 March 2026,
 * and puts a recorder in place of the message box, so Report() returns the text of the latest
 * capture.
 */
#include "tests/host/support/board_test.h"
#include "widgets/screen_capture.h"

namespace host {
namespace {

class Capture : public BoardTest {
public:
    Capture() {
        StartDriverAndConsoles();
        Machine.Display.SetModes({{1366, 768}});
        // A disk that is not on USB, which must not be taken for the storage device.
        Machine.AddDisk(Path::Sata(0));
        // The report goes here and not into a box.
        PostManager().ShowMessageBox = [](const CHAR16*, const CHAR16* message, UINT8, UINT8*) EFIAPI {
            gReport = message;
            return EFI_SUCCESS;
        };
        const EFI_TIME now{.Year = 2026, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 9};
        EXPECT_EQ(Machine.Clock.SetTime(&now), EFI_SUCCESS);
    }

    static String Report() {
        ScreenCapture();
        return gReport;
    }

private:
    static inline String gReport;
};

TEST_F(Capture, FindsTheUsbDiskThatIsThereNow) {
    EXPECT_EQ(Report(), u"Can not Detect USB Storage Device.");
    MemoryDisk& first = Machine.AddDisk(Path::Usb(1));
    // Longer than the new picture: 1366 x 3 = 4098 bytes, padded to 4100, times 768 rows is about
    // 3.1 MB. The right size afterwards shows that no old tail is left.
    first.Put(u"260305140709.BMP", ByteVector(4'000'000));
    EXPECT_EQ(Report(), u"Screen Snapshot Succeed. Image File is Saved in  []:[\\260305140709.BMP]\n");
    EXPECT_EQ(first.Get(u"260305140709.BMP")->size(), 54U + 4100 * 768);
    EXPECT_EQ(first.OpenFiles, 0U);

    first.Eject();
    MemoryDisk& second = Machine.AddDisk(Path::Usb(2));
    // A folder holds the long name, so the capture must turn to the short one.
    second.MakeDirectory(u"260305140709.BMP");
    EXPECT_TRUE(Report().contains(u"[\\05140709.BMP]"));
}

TEST_F(Capture, TheNameCountsTheYearsFrom2000) {
    const EFI_TIME later{.Year = 2105, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 9};
    ASSERT_EQ(Machine.Clock.SetTime(&later), EFI_SUCCESS);
    MemoryDisk& disk = Machine.AddDisk(Path::Usb(1));
    EXPECT_TRUE(Report().contains(u"[\\1050305140709.BMP]"));
    EXPECT_TRUE(disk.Get(u"1050305140709.BMP"));
}

TEST_F(Capture, TheShortNameIsDayHourMinuteAndSecondInAnyYear) {
    struct Case {
        UINT16 Year;
        const CHAR16* LongName;
    };
    // Counted from 2000, the years are 26, 105 and -1.
    for (const Case& c :
         {Case{2026, u"260305140709.BMP"}, Case{2105, u"1050305140709.BMP"}, Case{1999, u"-10305140709.BMP"}}) {
        const EFI_TIME now{.Year = c.Year, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 9};
        ASSERT_EQ(Machine.Clock.SetTime(&now), EFI_SUCCESS);
        MemoryDisk& disk = Machine.AddDisk(Path::Usb(1));
        disk.MakeDirectory(c.LongName);
        EXPECT_TRUE(Report().contains(u"[\\05140709.BMP]")) << c.Year;
        EXPECT_TRUE(disk.Get(u"05140709.BMP")) << c.Year;
        disk.Eject();
    }
}

TEST_F(Capture, AFailureIsReportedAndLeavesNoFile) {
    MemoryDisk& disk = Machine.AddDisk(Path::Usb(1));
    // Too small for the picture of about 3.1 MB.
    disk.Capacity = 1'000'000;
    EXPECT_EQ(Report(), u"Screen Snapshot Failed.");
    EXPECT_TRUE(disk.List().empty());
    // Now neither name can be created, and the message gives the short one.
    disk.Media.ReadOnly = true;
    EXPECT_EQ(Report(), u"Can not Create File. : 05140709.BMP");
}

} // namespace
} // namespace host
