/*
 * Saves and restores setup profiles, both through the blob functions and through the slots and the
 * file dialog of the setup screens, with failing variables and disks in between. FanMode() writes
 * straight into gCurrentValues, and RestoreProfileBlob() changes the same values, so a test can
 * tell at once whether a restore took effect. The dialog tests press keys and judge by the texts
 * drawn; Outcome() is the last line of the board's trace.
 */
#include "forms/browser_callback.h"
#include "forms/form_database.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "platform/board/forms/board_forms.h"
#include "protocols/setup_variable.h"
#include "protocols/user_profile.h"
#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/setup_test.h"
#include "tools/profiles/profile_values.h"
#include "tools/profiles/user_profiles.h"
#include "uefi/protocol.h"

namespace {

using host::ByteVector;
using host::ENTER;
using host::ToVector;

class UserProfilesTest : public host::SetupTest {
public:
    void OpenProfiles(Size screen = {1024, 768}) {
        EnterSetup(screen);
        OpenTab("Tool");
        Open("User Profiles");
    }

    // In the file dialog, on the only disk, and with a file in its name box.
    void OpenOnDisk(std::string_view row) {
        Open(row);
        Press({ENTER, ENTER});
    }

    static UINT8& FanMode() { return gCurrentValues.MutableValue(VAR_INDEX_SETUP)[SETUP_CPU_FAN_MODE.Offset]; }
    static ByteVector Blob() { return ToVector(*SerializeProfileBlob()); }
    static std::string Outcome() { return host::BoardTrace().back(); }

    host::MemoryDisk& Stick = Machine.AddDisk(host::Path::Usb(1));
};

TEST_F(UserProfilesTest, TheMembersRefuseOutsideSetup) {
    PowerOn();
    ASSERT_EQ(InstallUserProfileProtocol(), EFI_SUCCESS);
    ASSERT_EQ(RegisterProfileDiskFunctions(), EFI_SUCCESS);
    const auto& profiles = *FindProtocol<UserProfileProtocol>();
    for (const EFI_STATUS status : {profiles.SaveProfileSlot(0), profiles.LoadProfileSlot(0),
                                    profiles.SaveProfileToDisk(), profiles.LoadProfileFromDisk()}) {
        EXPECT_EQ(status, EFI_NOT_READY);
    }
}

TEST_F(UserProfilesTest, ABlobThatFitsOnlyInPartChangesNothing) {
    EnterSetup();
    const ByteVector good = Blob();
    // Setup, UsbSupport, TavrikPlatformConfig, TavrikEasySetup and one serial port.
    ASSERT_EQ(good.size(), 4360 + 4 + 4 + 1 + 3 + 5 * 4);
    // Written after the good blob was taken, so a restore that stopped halfway would show here.
    FanMode() = 4;
    ByteVector otherLength = good;
    // The last entry is 4 bytes plus a value of 3, so it begins 7 from the end. It now states a
    // length of 2, while the entries before it still fit.
    otherLength[good.size() - 7] = 2;
    for (const ByteVector& bad : {otherLength, ByteVector{good.begin(), good.end() - 1}, ByteVector{}}) {
        EXPECT_EQ(RestoreProfileBlob(bad), EFI_NOT_FOUND);
        EXPECT_EQ(FanMode(), 4);
        EXPECT_FALSE(gResetOnExit);
    }
    EXPECT_EQ(RestoreProfileBlob(good), EFI_SUCCESS);
    EXPECT_EQ(Blob(), good);
    EXPECT_TRUE(gResetOnExit);
}

TEST_F(UserProfilesTest, AProfileStillFitsAfterADiscardEmptiesAnUnsavedVariable) {
    EnterEasyMode();
    const ByteVector blob = Blob();
    // Loading the cache again drops the unsaved values. The blob must stay the same, or a profile
    // taken before would no longer fit.
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    EXPECT_EQ(Blob(), blob);
    EXPECT_EQ(RestoreProfileBlob(blob), EFI_SUCCESS);
}

TEST_F(UserProfilesTest, DriversHearOfARestoreButCannotChangeIt) {
    static std::vector<EFI_STATUS> attempts;
    AttachToQuestion(QUESTION_LOAD_OPTIMIZED_CPU_OC, [](EFI_QUESTION_ID, const void*) {
        // Tries to change a value while the restore is running. The write is refused, and
        // gBrowserDataWritable is true again once the restore has ended.
        attempts.push_back(BoardForms().SetUnsaved(u"Setup", SETUP_CPU_FAN_MODE.Offset, BytesOf(UINT8{4})));
        return EFI_SUCCESS;
    });
    EnterSetup();
    const ByteVector blob = Blob();
    ASSERT_EQ(RestoreProfileBlob(blob), EFI_SUCCESS);
    ASSERT_FALSE(attempts.empty());
    EXPECT_EQ(attempts.front(), EFI_UNSUPPORTED);
    EXPECT_EQ(Blob(), blob);
    EXPECT_TRUE(gBrowserDataWritable);
}

TEST_F(UserProfilesTest, PasswordsStayOutOfAProfile) {
    EnterSetup();
    // As on a board that keeps them in one of a profile's variables.
    VariableRecord& record = Forms().Variables[VAR_INDEX_PASSWORDS];
    record.Name = u"IntelSetup";
    record.VendorGuid = SetupVariableGuid;
    const ByteVector secret(64, 0x5A);
    ASSERT_EQ(gCurrentValues.Write(VAR_INDEX_PASSWORDS, 0, secret), EFI_SUCCESS);
    const ByteVector blob = Blob();
    // The variable itself is in the blob, 64 bytes and more; just its secret is not. The restore
    // in turn leaves the current passwords alone.
    EXPECT_GT(blob.size(), 4392 + 64);
    EXPECT_FALSE(std::ranges::contains_subrange(blob, secret));
    ASSERT_EQ(RestoreProfileBlob(blob), EFI_SUCCESS);
    EXPECT_EQ(ToVector(gCurrentValues.Value(VAR_INDEX_PASSWORDS).first(64)), secret);
}

TEST_F(UserProfilesTest, ASlotReportsItsFailuresAndSurvivesAnUnterminatedName) {
    OpenProfiles();
    Open("  Load Profile");
    EXPECT_TRUE(Machine.Log.Drew("No usable profile"));
    Press({ENTER});

    Open("  Save Profile");
    Press({SCAN_ESC});
    EXPECT_EQ(Outcome(), "board: profile: EFI_UNSUPPORTED");
    Machine.Variables.Locked = {u"TVK_USER_DEF00"};
    Press({ENTER, ENTER});
    EXPECT_TRUE(Machine.Log.Drew("could not be saved"));
    Press({ENTER});
    EXPECT_EQ(Outcome(), "board: profile: EFI_WRITE_PROTECTED");
    // The name must not be stored when the values could not be, or the slot would name a profile
    // it does not hold.
    EXPECT_EQ(Machine.Variables.Find(u"TVK_USER_DEF_NAME00", BoardVariableGuid), nullptr);

    Machine.Variables.Set(u"TVK_USER_DEF00", BoardVariableGuid, Blob());
    // 21 characters without a terminator; the reader must stop at 20.
    Machine.Variables.Set(u"TVK_USER_DEF_NAME00", BoardVariableGuid, ElementBytes(String(21, u'x')));
    Open("  Load Profile");
    EXPECT_TRUE(Machine.Log.Drew("[ " + std::string(20, 'x') + " ] has been restored."));
}

TEST_F(UserProfilesTest, AFileIsCalledSavedOnlyOnceItIsOnTheDisk) {
    OpenProfiles({1920, 1080});
    OpenOnDisk("Save Profile to Disk");
    Press({u'\t', u'P'});
    // The first write fails, then the first flush. The dialog stays open for another try, and no
    // partly written file may remain on the stick.
    for (host::Fault* fault : {&Stick.Writes, &Stick.Flushes}) {
        Press({ENTER});
        fault->FailNth(1);
        Press({ENTER});
        EXPECT_TRUE(Machine.Log.Drew("Failed to save"));
        Press({ENTER});
        EXPECT_TRUE(Stick.List().empty());
    }
    Press({SCAN_ESC});
    EXPECT_FALSE(Machine.Log.Drew("Profile saved."));
    // Leaving the dialog counts as EFI_SUCCESS even though nothing was saved, so the check of the
    // text is needed as well.
    EXPECT_EQ(Outcome(), "board: profile: EFI_SUCCESS");
    EXPECT_EQ(Stick.OpenFiles, 0);
}

TEST_F(UserProfilesTest, TheFileDialogsMessagesHaveNoTitle) {
    OpenProfiles();
    Stick.Put(u"\\EMPTY.BIN", {});
    OpenOnDisk("Load Profile from Disk");
    // The tab goes to the name box. EMPTY is typed without its extension, yet must find EMPTY.BIN.
    const std::pair<std::vector<host::Key>, std::string_view> messages[] = {
        {{u'\t', ENTER}, "Please enter file name."},
        {{u'E', u'M', u'P', u'T', u'Y', ENTER}, "File Corrupted"},
    };
    for (const auto& [keys, message] : messages) {
        // Texts drawn earlier must not count against the check for the title.
        Machine.Log.Clear();
        Press(keys);
        EXPECT_TRUE(Machine.Log.Drew(message)) << message;
        EXPECT_FALSE(Machine.Log.Drew("Load User UEFI Setup Profile from Disk")) << message;
        Press({ENTER});
    }
}

TEST_F(UserProfilesTest, AFileThatCannotBeReadIsNotCalledCorruptedAndChangesNothing) {
    OpenProfiles();
    Stick.Put(u"\\BAD.BIN", ByteVector(100, 1));
    OpenOnDisk("Load Profile from Disk");
    const UINT8 fanMode = FanMode();
    Stick.Reads.FailAlways();
    Machine.Log.Clear();
    Press({u'\t', u'B', u'A', u'D', ENTER});
    // Shows that the read was tried; otherwise the missing messages would prove nothing.
    EXPECT_TRUE(Stick.Reads.Tripped());
    EXPECT_FALSE(Machine.Log.Drew("File Corrupted"));
    EXPECT_FALSE(Machine.Log.Drew("Restore the profile"));
    EXPECT_EQ(FanMode(), fanMode);

    Stick.Reads.Clear();
    // Now that the disk reads again, the same file is found to be no profile.
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("File Corrupted"));
}

} // namespace
