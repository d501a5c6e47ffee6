/*
 * Drives two controls of the setup pages as a user would: the row that sets the wake-up alarm and
 * the button that changes the language. The fixtures enter setup and find the control; the tests
 * then send keys or clicks and judge by the texts in the drawing log, the stored variable and the
 * count of variable writes. Keys act on whatever has the focus, so their order matters, and each
 * sequence starts where the one before it left off.
 */
#include "forms/question_value.h"
#include "forms/system_access.h"
#include "protocols/browser_variables.h"
#include "tests/host/support/setup_test.h"
#include "uefi/variable.h"
#include "ui/language_names.h"

namespace {

using host::ENTER;

class AlarmRow : public host::SetupTest {
protected:
    // Leaves the focus on the alarm row, where the tests begin their key sequences.
    void GoToAlarm() {
        EnterSetup();
        OpenTab("Advanced");
        Open("ACPI Configuration");
        Focus("RTC Alarm Power On");
    }

    void Type(StringView keys) { Press({keys.begin(), keys.end()}); }
};

TEST_F(AlarmRow, StandsForFiveQuestionsAndShowsWhatTheyHoldNow) {
    GoToAlarm();
    // The separate questions have no rows of their own on the page.
    EXPECT_FALSE(Machine.Log.Drew("RTC Alarm Hour"));
    Press({u'+', SCAN_DOWN, SCAN_RIGHT});
    Snapshot("alarm_picker");
    Type(u"\t7\t5\t0\t");
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("22th, 07:05:00 "));
    Snapshot("alarm_row");

    // Leaving the list on "Enabled" edits the alarm, from today on.
    Press({ENTER, SCAN_ESC, SCAN_UP});
    Press(std::vector<host::Key>(4, SCAN_LEFT));
    Type(u"\t8\t0\t0\t");
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("3rd, 08:00:00 "));

    Press({ENTER, SCAN_ESC});
    // One tab more than in the sequences above, which ended on the button that accepts. This one
    // ends on Cancel, so the 9 must be lost.
    Type(u"\t9\t\t\t\t");
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("3rd, 08:00:00 ")) << "after Cancel";

    Press({ENTER, SCAN_UP});
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("Disabled") && !Machine.Log.Drew("3rd") && !Machine.Log.Drew("Every day"));
}

class LanguageButton : public host::SetupTest {
protected:
    std::string StoredLanguage() const { return ReadAsciiVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value(); }

    // A place on the screen at 1920 by 1080; tests that click it must enter setup at that size.
    static constexpr Point BUTTON{1230, 1045};
};

TEST_F(LanguageButton, StoresOnlyAnotherLanguageAndWorksByThePointer) {
    EnterSetup({1920, 1080});
    const UINTN writes = Machine.Variables.Writes.Calls();
    Click(BUTTON);
    Snapshot("languages");
    // Accepts the language already in use, and the next visit moves on but leaves with Escape.
    // Neither may write a variable.
    Press({ENTER});
    Click(BUTTON);
    Press({SCAN_DOWN, SCAN_ESC});
    EXPECT_EQ(Machine.Variables.Writes.Calls(), writes);

    // The list's last row but one.
    Click(BUTTON);
    Click(BUTTON - Point{50, 125});
    EXPECT_EQ(StoredLanguage(), "zh-chs");
    EXPECT_TRUE(std::ranges::contains(Machine.Log.DrawnTexts(), "简"));
    EXPECT_EQ(LanguageShortName(u"Русский"), u"PY");
    EXPECT_EQ(LanguageShortName(u"english"), u"");
}

TEST_F(LanguageButton, ReplacesAStoredLanguageThatTheBoardLacks) {
    InstallPlatform();
    // Put in place before setup is entered, which is when the replacement happens. The length of 6
    // includes the terminating null.
    Machine.Variables.Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(std::string_view{"xx-XX", 6}));
    EnterSetup();
    EXPECT_EQ(StoredLanguage(), "en-US");
}

TEST_F(LanguageButton, IsDeadForAUserWhoIsNotTheAdministrator) {
    EnterSetup({1920, 1080});
    // The access level is changed directly, without a login, and the same click is tried at both
    // levels.
    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_PASSWORDS, 0, 2, 0x1234), EFI_SUCCESS);
    gSystemAccessLevel = SYSTEM_ACCESS_USER;
    Click(BUTTON);
    EXPECT_FALSE(Machine.Log.Drew("Deutsch"));
    gSystemAccessLevel = SYSTEM_ACCESS_ADMIN;
    Click(BUTTON);
    EXPECT_TRUE(Machine.Log.Drew("Deutsch"));
}

} // namespace
