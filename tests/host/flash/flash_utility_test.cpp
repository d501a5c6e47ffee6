// The utility against an engine that remembers what it checked and what it wrote.
#include "core/board_info.h"
#include "core/post_state.h"
#include "forms/password_record.h"
#include "protocols/board_info.h"
#include "tests/host/flash/rom_samples.h"
#include "tests/host/support/board_test.h"
#include "tools/flash/flash_utility.h"
#include "tools/flash/image_digest.h"
#include "tools/flash/rom_scan.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

constexpr CHAR16 ENTER = CHAR_CARRIAGE_RETURN;
// As the first byte of an image, this makes the engine's check below refuse it.
constexpr UINT8 TAMPERED = 0xBD;

// Of an image: its first and last byte, which are the same in every sample.
using Edges = std::pair<UINT8, UINT8>;

// The engine's functions are lambdas without captures, turned into plain function pointers, so
// they cannot reach the fixture and leave their records in this global.
struct Engine {
    std::vector<Edges> Checked;
    std::vector<Edges> Written;
    std::vector<UINT32> Addresses;
    // What both ways of writing return; the check of an image does not depend on it.
    EFI_STATUS Answer = EFI_SUCCESS;
    FlashUtilityProtocol Protocol{};
    FlashWriteProtocol Writer;
} gEngine;

class FlashUtility : public host::BoardTest {
public:
    FlashUtility() {
        FlashUtilityProtocol& engine = gEngine.Protocol;
        engine.CheckSecureFlash = [](UINT8** image, UINT64*, UINT8**) EFIAPI {
            // Recording both ends shows whether the utility found the right offset: in a file with
            // a header or stray bytes around the image, a shifted pointer would give other edges.
            gEngine.Checked.emplace_back(**image, (*image)[ROM_IMAGE_SIZE - 1]);
            return **image == TAMPERED ? EFI_SECURITY_VIOLATION : EFI_SUCCESS;
        };
        // Takes no image as an argument. The utility must have put it into Protocol.Image before
        // the call.
        engine.FlashImage = []() EFIAPI {
            gEngine.Written.emplace_back(*gEngine.Protocol.Image, gEngine.Protocol.Image[ROM_IMAGE_SIZE - 1]);
            return gEngine.Answer;
        };
        engine.WriteFlashBlocks = [](FlashWriteProtocol*, const UINT8* data, UINTN blocks, UINT32 address, UINT64*,
                                     UINTN) EFIAPI {
            // The last edge follows from the number of blocks, so it tells where the written
            // region ended.
            gEngine.Written.emplace_back(*data, data[blocks * FLASH_BLOCK_SIZE - 1]);
            gEngine.Addresses.push_back(address);
            return gEngine.Answer;
        };
        InstallPlatform();
        EXPECT_EQ(InstallOnNewHandle(engine), EFI_SUCCESS);
        // The handle is kept so that a test can take the writer away again.
        EXPECT_EQ(InstallProtocol(WriterHandle, gEngine.Writer), EFI_SUCCESS);
    }

    // A ROM of one repeated byte with this board's identity near its end, so that the scan accepts
    // it. The filling tells images apart in the engine's records and the minor version tells them
    // apart in the list: Image(0x11, 10) appears as P1.10.
    static ByteVector Image(UINT8 filling, UINT8 minor) {
        ByteVector image(ROM_IMAGE_SIZE, filling);
        FirmwareIdentity identity = FindProtocol<BoardInfoProtocol>()->Identity;
        identity.VersionMinor = minor;
        Poke(image, ROM_IMAGE_SIZE - 100, BytesOf(identity));
        return image;
    }

    host::MemoryDisk& AddDisk(bool removable) {
        // Each disk gets the next USB port, so no two share a device path. This goes for the fixed
        // ones too, since only the media flag sets them apart.
        host::MemoryDisk& disk = Machine.AddDisk(host::Path::Usb(++Ports));
        disk.Media.RemovableMedia = removable;
        return disk;
    }

    static void Request(StringView name, Bytes value) {
        ASSERT_EQ(WriteVariable(name, FlashUtilityVariableGuid, VARIABLE_NV_BS_RT, value), EFI_SUCCESS);
    }

    // Nine bytes of header, of which only the flags in the second are set, then the characters of
    // the path without a terminator.
    static ByteVector Record(UINT8 flags, StringView path) {
        return Joined({ByteVector{0, flags, 0, 0, 0, 0, 0, 0, 0}, ElementBytes(path)});
    }

    // True while even one of the five request variables is still there, so a false result proves
    // that all were removed.
    static bool IsAnyRequestLeft() {
        return std::ranges::any_of(
            std::array{u"TvkZFUtility", u"MeReFlash", u"SelRomFile", u"MeReFlashDigest", u"FlashEntireROM"},
            [](StringView name) { return VariableExists(name, FlashUtilityVariableGuid); });
    }

    UINT8 Ports = 0;
    EFI_HANDLE WriterHandle = nullptr;
};

TEST_F(FlashUtility, FlashesTheVeryFileThatWasConfirmed) {
    host::MemoryDisk& fixed = AddDisk(false);
    fixed.Put(u"\\M41QV.ROM", Image(0x11, 10));
    fixed.Put(u"\\SUB\\M41QV.ROM", Image(0x33, 30));
    // The image sits behind a capsule header and in front of a stray 0xEE. Edges of 0x22 on both
    // sides therefore show that exactly the image was cut out of the file.
    AddDisk(true).Put(u"\\M41QV.ROM", Joined({CapsuleHeader(2048), Image(0x22, 20), ByteVector{0xEE}}));
    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("\\M41QV.ROM (P1.10)"));
    // On the fixed disk only the file in the root is listed, not the one in its folder.
    EXPECT_FALSE(Machine.Log.Drew("(P1.30)"));

    // The newest version stands on top, here P1.20 from the removable disk. Enter asks about it,
    // Left moves away from the default answer, which declines, and Enter accepts.
    Press({ENTER, SCAN_LEFT, ENTER});
    ASSERT_TRUE(WaitForText("Programming success"));
    EXPECT_EQ(gEngine.Checked, (std::vector<Edges>{{0x22, 0x22}}));
    EXPECT_EQ(gEngine.Written, gEngine.Checked);
}

TEST_F(FlashUtility, AnotherImageOfTheConfirmedVersionIsNotWritten) {
    host::MemoryDisk& disk = AddDisk(true);
    disk.Put(u"\\M41QV.ROM", Image(0x11, 10));
    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("\\M41QV.ROM (P1.10)"));
    // Same path, version and size, other content: the version shown in the list is not enough to
    // notice the exchange.
    disk.Put(u"\\M41QV.ROM", Image(0x44, 10));
    Press({ENTER, SCAN_LEFT, ENTER});
    ASSERT_TRUE(WaitForText("The file has changed or is gone since it was found. Nothing was written."));
    // The change is noticed before the engine is even asked to check the image.
    EXPECT_TRUE(gEngine.Checked.empty());
    EXPECT_TRUE(gEngine.Written.empty());
}

TEST_F(FlashUtility, AFolderThatCannotBeOpenedEndsTheSearchOfItsParentAndEscEndsTheScan) {
    host::MemoryDisk& disk = AddDisk(true);
    // Made before the file beside it, so the scan meets the folder first and never gets to
    // M41QV1.ROM.
    disk.MakeDirectory(u"\\SUB\\LOCKED");
    disk.Put(u"\\SUB\\M41QV1.ROM", Image(0x11, 10));
    disk.Put(u"\\M41QV2.ROM", Image(0x22, 20));
    disk.Put(u"\\LAST\\M41QV3.ROM", Image(0x33, 30));
    disk.Put(u"\\M41QV4.ROM", Image(0x44, 40));
    std::vector<String> shown;
    const auto files = ScanRomFiles(LocateFileSystems(), [&](StringView path) {
        shown.emplace_back(path);
        // The next folder to be opened is the one inside it.
        if (path == u"\\SUB") {
            // Fails the very next open, which is that of LOCKED, while SUB itself is already open.
            disk.Opens.FailNth(1);
        } else if (path == u"\\LAST") {
            Machine.Keyboard.Press(SCAN_ESC);
        }
    });
    // M41QV1 is lost with its folder, and M41QV3 and M41QV4 come after the Esc. Only M41QV2 is
    // left, which also shows that the failure inside SUB did not end the search of the root.
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0].DisplayText(), u"\\M41QV2.ROM (P1.20)");
    // A folder that cannot be opened is not shown.
    EXPECT_EQ(shown, (std::vector<String>{u"\\SUB", u"\\M41QV2.ROM", u"\\LAST"}));
}

// As a folder that cannot be opened, a file that cannot be read ends the search of its folder; one that holds no
// image for this board does not.
TEST_F(FlashUtility, AFileThatCannotBeReadEndsTheSearchOfItsFolder) {
    host::MemoryDisk& disk = AddDisk(true);
    // Has the size of a ROM but no identity, so it is passed over and the search goes on to the
    // next file in the folder.
    disk.Put(u"\\SUB\\M41QV0.ROM", ByteVector(ROM_IMAGE_SIZE, 0));
    disk.Put(u"\\SUB\\M41QV1.ROM", Image(0x11, 10));
    disk.Put(u"\\SUB\\M41QV2.ROM", Image(0x22, 20));
    disk.Put(u"\\M41QV3.ROM", Image(0x33, 30));
    const auto files = ScanRomFiles(LocateFileSystems(), [&](StringView path) {
        if (path == u"\\SUB\\M41QV1.ROM") {
            // The path is reported before the file is read, so this fails the read of M41QV1.ROM.
            // M41QV2.ROM behind it is then not tried, but the root still is.
            disk.Reads.FailNth(1);
        }
    });
    std::vector<String> found;
    for (const RomFile& file : files) {
        found.push_back(file.DisplayText());
    }
    EXPECT_EQ(found, (std::vector<String>{u"\\M41QV3.ROM (P1.30)"}));
}

TEST_F(FlashUtility, SixteenImagesShowFifteenRowsAndTheOldestIsReachedByScrolling) {
    host::MemoryDisk& disk = AddDisk(true);
    // Versions 10 to 25 make 16 images, one more than the rows. The newest come first, so 25 down
    // to 11 are visible and 10 is not.
    for (UINT8 minor = 10; minor < 26; ++minor) {
        disk.Put(Format(u"\\M41QV%d.ROM", minor), Image(minor, minor));
    }
    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("\\M41QV25.ROM (P1.25)"));
    EXPECT_TRUE(Machine.Log.Drew("\\M41QV11.ROM (P1.11)"));
    EXPECT_FALSE(Machine.Log.Drew("(P1.10)"));

    // From the first row, 15 steps down reach the sixteenth entry. Its filling equals its version,
    // hence the edges of 10 below.
    Press(std::vector<host::Key>(15, SCAN_DOWN));
    ASSERT_TRUE(WaitForText("\\M41QV10.ROM (P1.10)"));
    Press({ENTER, SCAN_LEFT, ENTER});
    ASSERT_TRUE(WaitForText("Programming success"));
    EXPECT_EQ(gEngine.Written, (std::vector<Edges>{{10, 10}}));
}

TEST_F(FlashUtility, F6AsksForThePasswordOfSetupFirst) {
    constexpr UINT8 FOR_SETUP = 1;
    PasswordRecord passwords{};
    std::ranges::copy(StringView{u"U"}, passwords.User.begin());
    // A copy of the variable that is already there. Its GUID and attributes make Set replace it
    // rather than add a second one of the same name, and as a copy it outlives the replacement.
    const auto stored =
        *std::ranges::find(Machine.Variables.All(), u"SetupPasswords", &host::VariableStore::Variable::Name);
    Machine.Variables.Set(stored.Name, stored.Guid, BytesOf(passwords).first(65), stored.Attributes);
    Buffer<> setup = ReadSetupVariable().value();
    SETUP_PASSWORD_POLICY.Set(setup, FOR_SETUP);
    Machine.Variables.Set(SETUP_VARIABLE_NAME, SetupVariableGuid, setup);
    AddDisk(true).Put(u"\\M41QV.ROM", Image(0x11, 10));

    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("Enter Password"));
    // Nothing of the list may be drawn before the password has been entered.
    EXPECT_FALSE(Machine.Log.Drew("Rescan Device"));
    Press({u'U', ENTER});
    EXPECT_TRUE(WaitForText("\\M41QV.ROM (P1.10)"));
}

TEST_F(FlashUtility, RescanFindsANewDiskAndEnterSetupLeadsOn) {
    AddDisk(true).Put(u"\\R5093.ROM", Image(0x11, 10));
    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("Rescan Device"));
    // Added after the first scan, so only a new scan can show it. The file lies in a folder and
    // its name is in lower case, which must not keep it from being found.
    AddDisk(true).Put(u"\\A\\r5093b.rom", Image(0x22, 20));
    // Tab goes from the list to the update button, and Left from there to the one that scans
    // again.
    Press({CHAR_TAB, SCAN_LEFT, ENTER});
    ASSERT_TRUE(WaitForText("\\A\\r5093b.rom (P1.20)"));
    Press({CHAR_TAB, CHAR_TAB, ENTER});
    EXPECT_TRUE(WaitForText("Description"));
    EXPECT_TRUE(gEngine.Checked.empty());
}

// Another driver may start the utility while a request for setup waits; only the choice to enter setup has a say.
TEST_F(FlashUtility, LeavingTheListKeepsARequestForSetupMadeBeforeIt) {
    AddDisk(true).Put(u"\\M41QV.ROM", Image(0x11, 10));
    // Both values are tried, because leaving the list must neither set the flag nor clear it.
    for (const bool requested : {false, true}) {
        gEnterSetupFlag = requested;
        // Scripted beforehand, since RunFlashUtility is called directly and returns only when the
        // list has been left.
        Machine.Keyboard.Type({SCAN_ESC});
        EXPECT_EQ(RunFlashUtility(0), EFI_SUCCESS);
        EXPECT_EQ(IsSetupRequested(), requested);
    }
    EXPECT_TRUE(gEngine.Written.empty());
}

class FlashUtilityEsc : public FlashUtility, public testing::WithParamInterface<std::vector<host::Key>> {};

// Whatever has the focus, and after an update that was declined, Esc closes the list without a question, and the
// power-on goes on to boot.
TEST_P(FlashUtilityEsc, LeavesTheListWithNothingFlashed) {
    AddDisk(true).Put(u"\\M41QV.ROM", Image(0x11, 10));
    // Gives the power-on something to boot, so that the test can see it go on after the list is
    // closed.
    AddBootableOption(1);
    SetBootOrder({1});
    PowerOn();
    Press({SCAN_F6});
    ASSERT_TRUE(WaitForText("\\M41QV.ROM (P1.10)"));
    Press(GetParam());
    // A declined update has already drawn the question. Clearing the log makes the check below
    // speak only of what Esc itself brings up.
    Machine.Log.Clear();
    Press({SCAN_ESC});
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
    EXPECT_FALSE(Machine.Log.Drew("Do you want to update UEFI"));
    EXPECT_TRUE(gEngine.Checked.empty());
    EXPECT_TRUE(gEngine.Written.empty());
}

// The keys that lead to each starting point. In the last one the second Enter takes the default
// answer and so declines. The names below are picked by index and must keep the same order and
// number.
const std::vector<host::Key> gBeforeEsc[] = {{}, {CHAR_TAB}, {CHAR_TAB, SCAN_LEFT}, {ENTER, ENTER}};
constexpr const char* gBeforeEscNames[] = {"TheList", "TheUpdateButton", "TheRescanButton", "ADeclinedUpdate"};

INSTANTIATE_TEST_SUITE_P(From, FlashUtilityEsc, testing::ValuesIn(gBeforeEsc),
                         [](const auto& info) { return std::string{gBeforeEscNames[info.index]}; });

TEST_F(FlashUtility, ARegionWriteThatFailsIsTriedThreeTimesAndNeverAgain) {
    // The image starts 7 bytes into the file, with 0xEE before and after it. Edges of 0x44 prove
    // that the offset was found, although the file has neither the usual name nor an identity.
    AddDisk(true).Put(u"\\ANY.BIN",
                      Joined({ByteVector(7, 0xEE), ByteVector(ROM_IMAGE_SIZE, 0x44), ByteVector{0xEE}, Trailer(7)}));
    // The path has no terminator and half a character after it.
    Request(u"TvkZFUtility", Joined({Record(FLASH_BIOS_REGION, u"\\ANY.BIN"), ByteVector{'x'}}));
    gEngine.Answer = EFI_DEVICE_ERROR;
    PowerOn();
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(WaitForText("UEFI verify error!"));
        // The requests are gone by the time the first error shows, so a reset between the attempts
        // cannot start the whole thing again.
        EXPECT_FALSE(IsAnyRequestLeft());
        Press({ENTER});
    }
    // After the third error is acknowledged the machine resets, and the three records below show
    // that no fourth write was tried.
    EXPECT_EQ(Machine.Cpu.RunToEnd(), host::RunState::Reset);
    EXPECT_EQ(gEngine.Written, std::vector(3, Edges{0x44, 0x44}));
    EXPECT_EQ(gEngine.Addresses, std::vector(3, 0xFF200000));
}

TEST_F(FlashUtility, WithoutTheWriterARegionRequestIsFlashedWholeByTheEngine) {
    // Must happen before PowerOn, so that the utility finds only the engine.
    ASSERT_EQ(UninstallProtocol(WriterHandle, gEngine.Writer), EFI_SUCCESS);
    AddDisk(true).Put(u"\\NEW.ROM", Image(0x55, 10));
    Request(u"TvkZFUtility", Record(FLASH_ENTIRE_ROM | FLASH_BIOS_REGION, u"\\NEW.ROM"));
    Request(u"FlashEntireROM", ByteVector{1});
    PowerOn();
    ASSERT_TRUE(WaitForText("Programming success"));
    EXPECT_EQ(gEngine.Written, (std::vector<Edges>{{0x55, 0x55}}));
    // Only WriteFlashBlocks records an address, so an empty list proves that the image went
    // through FlashImage.
    EXPECT_TRUE(gEngine.Addresses.empty());
    EXPECT_FALSE(VariableExists(u"TvkZFUtility", FlashUtilityVariableGuid));
    Press({ENTER});
    EXPECT_EQ(Machine.Cpu.RunToEnd(), host::RunState::Reset);
}

// Two sticks hold the same path; before the reset the firmware noted the image of the second.
class MeReflashAtBoot : public FlashUtility {
public:
    // The path alone fits both sticks, and only the digest singles out the second. With attributes
    // of 0 no digest is stored at all; otherwise they decide whether the variable can also be
    // reached at runtime.
    void Plant(UINT32 digestAttributes) {
        AddDisk(true).Put(u"\\M41QV.ROM", Image(0x11, 10));
        AddDisk(true).Put(u"\\M41QV.ROM", Image(0x22, 20));
        if (digestAttributes != 0) {
            ASSERT_EQ(WriteVariable(u"MeReFlashDigest", FlashUtilityVariableGuid, digestAttributes,
                                    BytesOf(DigestOf(Image(0x22, 20)))),
                      EFI_SUCCESS);
        }
        Request(u"MeReFlash", ByteVector{4});
        Request(u"SelRomFile", ElementBytes(StringView{u"\\M41QV.ROM"}));
        AddBootableOption(1);
        SetBootOrder({1});
        SetTimeout(0);
    }
};

TEST_F(MeReflashAtBoot, WritesTheRegionOfTheConfirmedImageWhereverItIs) {
    Plant(VARIABLE_NV_BS);
    PowerOn();
    EXPECT_EQ(Machine.Cpu.RunToEnd(), host::RunState::Reset);
    // The first stick holds 0x11 under the same path. Edges of 0x22 show that the digest and not
    // the order of the disks chose the file.
    EXPECT_EQ(gEngine.Written, (std::vector<Edges>{{0x22, 0x22}}));
    EXPECT_EQ(gEngine.Addresses, std::vector<UINT32>{0xFF000000});
    EXPECT_FALSE(IsAnyRequestLeft());
}

class MeReflashWithoutOwnDigest : public MeReflashAtBoot, public testing::WithParamInterface<UINT32> {};

// The operating system can write the path and the step, and a digest with runtime access, but not the firmware's own.
TEST_P(MeReflashWithoutOwnDigest, WritesNothing) {
    Plant(GetParam());
    PowerOn();
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
    // The request is refused before the engine sees an image, and it is dropped rather than kept
    // for the next boot.
    EXPECT_TRUE(gEngine.Checked.empty());
    EXPECT_TRUE(gEngine.Written.empty());
    EXPECT_FALSE(IsAnyRequestLeft());
}

// Either there is no digest, or there is the right one with runtime access added. The second case
// shows that the attributes count and not only the content.
INSTANTIATE_TEST_SUITE_P(Digest, MeReflashWithoutOwnDigest, testing::Values(0, VARIABLE_NV_BS_RT),
                         [](const auto& info) { return info.param == 0 ? "None" : "WithRuntimeAccess"; });

TEST_F(FlashUtility, RequestsThatCannotBeMetAreDroppedAndTheMachineBoots) {
    AddDisk(true).Put(u"\\BAD.ROM", Image(TAMPERED, 10));
    // As the firmware notes an image before the reset, so that the engine's check is reached.
    ASSERT_EQ(WriteVariable(u"MeReFlashDigest", FlashUtilityVariableGuid, VARIABLE_NV_BS,
                            BytesOf(DigestOf(Image(TAMPERED, 10)))),
              EFI_SUCCESS);
    Request(u"MeReFlash", ByteVector{4});
    Request(u"SelRomFile", ElementBytes(StringView{u"\\BAD.ROM"}));
    // Eight bytes are fewer than the nine that come before the path in a record, so this request
    // cannot be read as one.
    Request(u"TvkZFUtility", ByteVector(8, 0xFF));
    Request(u"FlashEntireROM", ByteVector{1});
    AddBootableOption(1);
    SetBootOrder({1});
    SetTimeout(0);
    PowerOn();
    // The image matches its digest and so gets as far as the engine, which refuses it for its
    // first byte. Once the message is acknowledged the machine must boot, with nothing written and
    // no request left.
    ASSERT_TRUE(WaitForText("Secure Flash check fail!"));
    Press({ENTER});
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
    EXPECT_TRUE(gEngine.Written.empty());
    EXPECT_FALSE(IsAnyRequestLeft());
}

} // namespace
