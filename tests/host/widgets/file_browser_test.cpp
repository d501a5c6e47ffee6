/*
 * Tests the file browser from its directory listing up to whole dialogs on simulated disks. A test
 * queues keys or clicks first, then Run opens the browser, plays them and tells whether the dialog
 * finished its work, with Write and Read as the transfer. The save tests make flushes, renames,
 * deletes or the power fail at a chosen step and then look at what is left on the disk. Between
 * them they pin down one rule: a save that does not complete must leave a whole file to be found,
 * either at once or after the next listing.
 */
#include "art/file_browser.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/image_files.h"
#include "storage/directory_listing.h"
#include "storage/volumes.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/widgets/dialog_test.h"
#include "uefi/text.h"
#include "widgets/disk_popup.h"
#include "widgets/file_browser.h"
#include "widgets/modal_loop.h"

#include <ranges>

namespace {

using host::Path;
using Names = std::vector<String>;

Bytes BytesOfText(std::string_view text) {
    return ElementBytes(text);
}

TEST(WildcardMatch, NeedsACharacterWhereAStarBegins) {
    // A star may stand for nothing, but some character must be left where it begins. So *.* takes
    // .B, where the dot itself is left for the first star, but refuses A. because nothing is left
    // for the second.
    for (const auto [pattern, name] :
         {std::array{u"*.*", u"A.B"}, {u"*.*", u".B"}, {u"*.BIN", u"x.y.bin"}, {u"A*", u"ab"}, {u"?b", u"äB"}}) {
        EXPECT_TRUE(WildcardMatch(pattern, name)) << ToUtf8(name);
    }
    // A pattern has to cover the name to its end, and case is ignored only for plain letters: b
    // takes B, while Ä does not take ä.
    for (const auto [pattern, name] :
         {std::array{u"*.*", u"README"}, {u"*.*", u"A."}, {u"A*", u"A"}, {u"*.BIN", u"A.BINX"}, {u"Ä", u"ä"}}) {
        EXPECT_FALSE(WildcardMatch(pattern, name)) << ToUtf8(name);
    }
}

class FileBrowserTest : public DialogTest {
protected:
    std::string Contents(StringView name) const {
        // A missing file reads as empty text, so a test that must tell the two apart also checks
        // Disk.List().
        const host::ByteVector bytes = Disk.Get(name).value_or(host::ByteVector{});
        return {bytes.begin(), bytes.end()};
    }

    // Plays the script. False if the dialog was still open at its end.
    bool Run(bool save) {
        // Queued behind everything the test has typed. If the dialog is still open by then, this
        // Esc closes it, so that a script that falls short ends with false and does not hang.
        Machine.Keyboard.Type({SCAN_ESC});
        const auto browser = FileBrowser::Create({
            .SaveMode = save,
            .Filter = u"*.BIN",
            .FilterEntries =
                [](const File&, std::vector<FileInfo>& entries) {
                    // Drops an entry that the name filter alone would let through, as
                    // WalksFoldersByThePointer checks.
                    std::erase_if(entries, [](const FileInfo& entry) { return entry.Name == u"FOREIGN.BIN"; });
                },
            .Describe = [](const File&, const FileInfo& entry) { return Names{u"About " + entry.Name}; },
            .Transfer = [this, save](File& file) { return save ? Write(file) : Read(file); },
            .SaveFailed = [this] { ++LateFailures; },
        });
        // The loop ends with EFI_SUCCESS both when the work is done and when Esc closed the
        // dialog, so only IsDone tells them apart.
        EXPECT_EQ(RunModalLoop(**browser, {.Done = [&] { return (*browser)->IsDone(); }}), EFI_SUCCESS);
        if ((*browser)->IsDone()) {
            // Only the closing Esc may be left.
            Ignore(gBS->Stall(1'000'000));
            // Left in the queue, the Esc would close the next browser that the same test opens.
            Ignore(gST->ConIn->Reset(gST->ConIn, false));
        }
        EXPECT_TRUE(Machine.Script.Finished());
        return (*browser)->IsDone();
    }

    EFI_STATUS Write(File& file) const {
        // The data is written before WriteResult is returned, so a transfer that reports failure
        // still leaves a filled draft to be cleaned up.
        TRY(file.Write(BytesOfText("new contents")));
        return WriteResult;
    }

    EFI_STATUS Read(File& file) {
        // The contents used here are all shorter than the limit of 100 bytes.
        const Buffer<> bytes = TRY(file.ReadAll(100));
        Loaded.assign(bytes.begin(), bytes.end());
        return EFI_SUCCESS;
    }

    // Machine belongs to a base class and so exists before this member is set up. The disk is
    // there before the test body runs, and volumes that a test adds come after it.
    host::MemoryDisk& Disk = Machine.AddDisk(Path::Usb(1));
    EFI_STATUS WriteResult = EFI_SUCCESS;
    // Counts failures that come after the transfer itself has succeeded. A declined question or a
    // failed write does not count.
    int LateFailures = 0;
    std::string Loaded;
};

TEST_F(FileBrowserTest, ListsTheParentThenFoldersThenMatchingFiles) {
    for (const StringView name : {u"\\D\\z.bin", u"\\D\\NOTE.TXT", u"\\D\\Y\\F.BIN", u"\\D\\A.BIN", u"\\D\\B\\F.BIN"}) {
        Disk.Put(name, {});
    }
    // Only the old file of a matching one is taken for that of an unfinished save.
    Disk.Put(u"\\D\\NOTE.0.OLD", {});
    Disk.Put(u"\\D\\X.BIN.0.OLD", {});
    Disk.Put(u"\\D\\SECRET.BIN", {}).Attributes |= EFI_FILE_HIDDEN;
    Disk.MakeDirectory(u"\\D\\SECRET").Attributes |= EFI_FILE_HIDDEN;
    const auto list = [](File& directory) {
        return *ReadDirectoryEntries(directory, u"*.BIN") | std::views::transform(&FileInfo::Name) |
               std::ranges::to<Names>();
    };
    File root = *File::OpenVolume(Disk.Handle);
    File folder = *root.Open(u"D");
    File file = *folder.Open(u"A.BIN");
    EXPECT_EQ(list(root), Names{u"D"});
    // Folders come before files, but within each group the order is that of the disk, not of the
    // alphabet: Y was made before B, and z.bin before A.BIN. The hidden file and the hidden folder
    // are left out.
    EXPECT_EQ(list(folder), (Names{u"..", u"Y", u"B", u"z.bin", u"A.BIN"}));
    std::vector<String> aside;
    // The name in front of .0.OLD is held against the filter. X.BIN fits *.* and so its old file
    // goes to the separate list, while NOTE has no dot and NOTE.0.OLD stays an ordinary file.
    const auto everything = *ReadDirectoryEntries(folder, u"*.*", &aside) | std::views::transform(&FileInfo::Name) |
                            std::ranges::to<Names>();
    EXPECT_EQ(everything, (Names{u"..", u"Y", u"B", u"z.bin", u"NOTE.TXT", u"A.BIN", u"NOTE.0.OLD"}));
    EXPECT_EQ(aside, Names{u"X.BIN.0.OLD"});
    EXPECT_EQ(ReadDirectoryEntries(file, u"*").error(), EFI_INVALID_PARAMETER);
}

TEST_F(FileBrowserTest, OffersOnlyWritableVolumesForSaving) {
    host::MemoryDisk& whole = Machine.AddDisk(Path::Sata(0));
    host::MemoryDisk& partition = Machine.AddDisk(Path::Sata(0).Add(HardDriveNode{.PartitionNumber = 3}));
    // Only the medium of the whole disk is read-only. It drops out of the list for saving, while
    // its partition stays.
    whole.Media.ReadOnly = true;
    EXPECT_EQ(ListFileSystems(false).size(), 3U);
    const std::vector<VolumeEntry> volumes = ListFileSystems(true);
    ASSERT_EQ(volumes.size(), 2U);
    EXPECT_TRUE(volumes[0].IsUsb && !volumes[1].IsUsb);
    // A volume whose path has no partition node is shown as partition 0.
    EXPECT_EQ(volumes[0].Name, u" (Partition 0)");
    EXPECT_EQ(volumes[1].Name, u" (Partition 3)");
    EXPECT_EQ(GetWholeDiskHandle(partition.Handle), whole.Handle);
}

TEST_F(FileBrowserTest, AsksForADiskAndANameAndCompletesIt) {
    StartScreen();
    Machine.Keyboard.Type(u"\t\r\r");
    Machine.Script.Then([this] { EXPECT_TRUE(Machine.Log.Drew("Please select a disk.")); });
    // The root is empty, so Tab leads from the disk straight to the name.
    Machine.Keyboard.Type(u"\t\t\t\r\r\t \r\r");
    Machine.Script.Then([this] { EXPECT_TRUE(Machine.Log.Drew("Please enter file name.")); });
    // The blank at the end is dropped, and since A.TXT does not fit the filter, .BIN is added. The
    // name x.bin in the next run already fits and stays as it is.
    Machine.Keyboard.Type(u"A.TXT \r");
    EXPECT_TRUE(Run(true));
    Machine.Keyboard.Type(u"\r\r\tx.bin\r");
    EXPECT_TRUE(Run(true));
    EXPECT_EQ(Disk.List(), (Names{u"A.TXT.BIN", u"x.bin"}));

    // A folder of the same name must not get in the way: X is completed to X.BIN, which finds
    // x.bin whatever the case.
    Disk.MakeDirectory(u"\\X");
    Machine.Keyboard.Type(u"\r\r\tX\r");
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Loaded, "new contents");
    EXPECT_EQ(Disk.OpenFiles, 0U);
}

TEST_F(FileBrowserTest, TheOldFileSurvivesEverySaveThatDoesNotComplete) {
    StartScreen();
    Disk.Put(u"\\OLD.BIN", BytesOfText("old"));
    // The first name a draft could take is in use already. The save must choose another and leave
    // this file alone, whether it succeeds or fails.
    Disk.Put(u"\\OLD.BIN.0.TMP", BytesOfText("someone else's"));
    const auto overwrite = [this](bool yes) {
        // Opens the disk list, takes the first disk and then the first file in it. The question
        // that follows starts on the refusal, so a plain Enter declines and Left then Enter
        // agrees.
        Machine.Keyboard.Type(u"\r\r\r");
        Machine.Keyboard.Type(yes ? std::vector<host::Key>{SCAN_LEFT, ENTER} : std::vector<host::Key>{ENTER});
        const bool saved = Run(true);
        EXPECT_EQ(Contents(u"\\OLD.BIN"), saved ? "new contents" : "old");
        EXPECT_EQ(Contents(u"\\OLD.BIN.0.TMP"), "someone else's");
        // Two files, so neither a draft nor an old file set aside remains after any outcome.
        EXPECT_EQ(Disk.List().size(), 2U);
        return saved;
    };
    EXPECT_FALSE(overwrite(false));
    WriteResult = EFI_ABORTED;
    EXPECT_FALSE(overwrite(true));
    WriteResult = EFI_SUCCESS;
    // The two files hold 3 and 14 bytes, so 20 leaves no room for the 12 of the new contents and
    // the write inside the transfer fails.
    const UINT64 capacity = std::exchange(Disk.Capacity, 20);
    EXPECT_FALSE(overwrite(true));
    Disk.Capacity = capacity;
    EXPECT_EQ(LateFailures, 0);
    // The new file is flushed, then each rename, and only then does the old file go.
    for (const auto [fault, nth] : {std::pair{&Disk.Flushes, 1},
                                    {&Disk.Flushes, 2},
                                    {&Disk.Flushes, 3},
                                    {&Disk.Flushes, 4},
                                    {&Disk.Renames, 1},
                                    {&Disk.Renames, 2},
                                    {&Disk.Renames, 3},
                                    {&Disk.Deletes, 1}}) {
        fault->FailNth(nth);
        EXPECT_FALSE(overwrite(true)) << nth;
        // A false result alone would not show that the save got as far as this fault. The last
        // case matters too: even when only the deletion fails, the old contents return to their
        // name.
        EXPECT_TRUE(fault->Tripped()) << nth;
        fault->Clear();
    }
    // One late failure for each fault: four flushes, three renames and one deletion.
    EXPECT_EQ(LateFailures, 8);
    EXPECT_TRUE(overwrite(true));
}

TEST_F(FileBrowserTest, AnUnfinishedSaveGivesTheOldFileBack) {
    StartScreen();
    Disk.Put(u"\\OLD.BIN", BytesOfText("old"));
    // The new file is marked complete and the old one steps aside, and then the disk refuses every rename: the old file
    // waits aside.
    Disk.Renames.FailFrom(3);
    Machine.Keyboard.Type({ENTER, ENTER, ENTER, SCAN_LEFT, ENTER});
    EXPECT_FALSE(Run(true));
    EXPECT_EQ(Disk.List(), (Names{u"OLD.BIN.0.OLD"}));
    // Putting the old file back is itself a rename, so the fault must be lifted before the next
    // listing.
    Disk.Renames.Clear();
    // The next listing puts it back, and a draft that the power cut left is never read.
    Disk.Put(u"\\OLD.BIN.1.TMP", BytesOfText("unfinished"));
    Machine.Keyboard.Type(u"\r\r\r");
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Loaded, "old");
    // The draft is neither used nor removed.
    EXPECT_EQ(Disk.List(), (Names{u"OLD.BIN", u"OLD.BIN.1.TMP"}));
    EXPECT_EQ(Contents(u"\\OLD.BIN.1.TMP"), "unfinished");
}

// Which rename of a save the power cut tears, and the contents that the file has afterwards. The new file is marked
// complete, the old one steps aside, and the new one takes its name.
class TornSaveTest : public FileBrowserTest, public testing::WithParamInterface<std::pair<int, std::string_view>> {};

TEST_P(TornSaveTest, APowerCutThatTearsARenameLeavesTheOldOrTheNewFile) {
    const auto [nth, kept] = GetParam();
    StartScreen();
    Disk.Put(u"\\X.BIN", BytesOfText("old"));
    // Numbers the renames of this save from one. The tear also takes the medium away, so it has to
    // be made present again before the second run.
    Disk.TornRenames.FailNth(nth);
    Machine.Keyboard.Type({ENTER, ENTER, ENTER, SCAN_LEFT, ENTER});
    EXPECT_FALSE(Run(true));
    // Without the tear the checks below would prove nothing.
    ASSERT_TRUE(Disk.TornRenames.Tripped());
    Disk.TornRenames.Clear();
    Disk.Media.MediaPresent = true;
    // The next listing puts a complete file back under the name.
    Machine.Keyboard.Type(u"\r\r\r");
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Loaded, kept);
    EXPECT_EQ(Contents(u"\\X.BIN"), kept);
}

// With the second rename torn, the new file is already marked complete and takes the name. In the
// other two cases the old file serves, first because it never left its name and then because it
// comes back from aside.
INSTANTIATE_TEST_SUITE_P(EachRename, TornSaveTest,
                         testing::Values(std::pair{1, "old"}, std::pair{2, "new contents"}, std::pair{3, "old"}));

TEST_F(FileBrowserTest, NoListingGivesUpAFileForTheSpareBesideIt) {
    StartScreen();
    // A save that a power cut stopped after the new file had taken the name, when only the old one was left to delete.
    // Or a stick that someone made so.
    Disk.Put(u"\\X.BIN", BytesOfText("new"));
    Disk.Put(u"\\X.BIN.0.OLD", BytesOfText("old"));
    Machine.Keyboard.Type(u"\r\r\r");
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Loaded, "new");
    // The spare stays because X.BIN exists. A listing puts an old file back only where the name is
    // free, and it deletes neither of the two.
    EXPECT_EQ(Disk.List(), (Names{u"X.BIN", u"X.BIN.0.OLD"}));
    EXPECT_EQ(Contents(u"\\X.BIN.0.OLD"), "old");
    // Replacing the file finishes that save.
    Machine.Keyboard.Type({ENTER, ENTER, ENTER, SCAN_LEFT, ENTER});
    EXPECT_TRUE(Run(true));
    EXPECT_EQ(Disk.List(), (Names{u"X.BIN"}));
    EXPECT_EQ(Contents(u"\\X.BIN"), "new contents");
}

TEST_F(FileBrowserTest, WalksFoldersByThePointer) {
    StartScreen(host::WIDE_SCREEN);
    Disk.Put(u"\\PROFILES\\FOREIGN.BIN", {});
    for (int number = 0; number < 40; ++number) {
        Disk.Put(Format(u"\\PROFILES\\P%d.BIN", number), BytesOfText(std::to_string(number)));
    }
    // The centre of a list row, counted from the top of the window.
    const auto row = [](int index) { return Point{400, 340 + 39 * index}; };
    Click({400, 220});
    Snapshot("disks");
    Click({400, 275});
    // The first click enters PROFILES, the second takes the parent entry in row 0 back to the
    // root, and the third enters again. The log is cleared before the third, so that the later
    // check sees only that last listing.
    Click(row(0));
    Click(row(0));
    Machine.Script.Then([this] { Machine.Log.Clear(); });
    Click(row(0));
    Move(row(2));
    Snapshot("files");
    Machine.Script.Then([this] { EXPECT_TRUE(Machine.Log.Drew("About P1.BIN") && !Machine.Log.Drew("FOREIGN")); });
    // Row 0 is the parent and row 1 is P0.BIN, so row 5 is P4.BIN. FOREIGN.BIN was put first but
    // takes no row.
    Click(row(5));
    EXPECT_TRUE(Run(false));
    EXPECT_EQ(Loaded, "4");
}

TEST_F(FileBrowserTest, TheDiskIconsStandEightPixelsInFromTheSelectDiskButton) {
    constexpr int CELL_FROM_BUTTON = 8;
    for (const Size screen : {host::STANDARD_SCREEN, host::WIDE_SCREEN}) {
        StartScreen(screen);
        const FileBrowserLayout& layout = CurrentFileBrowserLayout();
        const ConstSurface icon = CachedImage(ART_DISK_ICON).Pixels;
        // Counts the fully transparent columns at the left of the icon, since the screen shows
        // only where its ink begins.
        int inkFrom = 0;
        while (inkFrom < icon.Width() &&
               std::ranges::none_of(
                   std::views::iota(0, icon.Height()), [&](int y) { return icon.At({inkFrom, y})->Alpha() != 0; })) {
            ++inkFrom;
        }
        const Rect button = layout.DiskButtonArea();
        // The icon is centred in its cell. With a cell of 40, an icon of 32 and 3 empty columns,
        // the ink would start 8 + 4 + 3 = 15 pixels from the button.
        const int expected = button.X + CELL_FROM_BUTTON + (layout.IconCellWidth - icon.Width()) / 2 + inkFrom;

        // The first row is lit, one colour across but for its icon and its text.
        const std::vector<VolumeEntry> volumes{{.Name = u"Disk"}};
        int found = -1;
        // Runs while RunDiskPopup below is showing the popup, before the Esc that closes it. The
        // search takes one line through the middle of the row and stops at the first pixel that
        // differs from the row's left edge; found stays -1 if there is none.
        Machine.Script.Then([&] {
            const int y = button.Bottom() + layout.DiskPopupMargin.Height + CurrentLayout().LineHeight / 2;
            const auto [width, height] = Machine.Display.Size();
            const std::span<const UINT32> row = Machine.Display.Pixels().subspan(UINTN{width} * y, width);
            const int from = button.X + layout.DiskPopupMargin.Width;
            for (int x = from + 1; x < button.Right() && found < 0; ++x) {
                found = ((row[x] ^ row[from]) & Pixel::RGB_MASK) != 0 ? x : -1;
            }
            SaveScreenshot("disk_popup");
        });
        Machine.Keyboard.Type({SCAN_ESC});
        EXPECT_EQ(RunDiskPopup(DialogLook::Advanced, layout, volumes).error(), EFI_ABORTED);
        EXPECT_EQ(found, expected) << screen.Width;
    }
}

} // namespace
