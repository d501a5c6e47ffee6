/*
 * Checks when the driver asks for a password, which access level an entry gives, and that no way
 * into setup or a boot leads past the prompt. SetPasswords writes the passwords and the policy
 * into the simulated variables, and the tests then power on, or start the driver and open its
 * forms. Enter answers the prompt, and the outcome is read from gSystemAccessLevel, Booted and the
 * texts drawn. SetPasswords has to run before the machine starts, and other changes to Setup or to
 * the options come after it. The parameterized suites send several passwords, policies and ways in
 * through one test body each.
 */
#include "core/board_info.h"
#include "core/boot_flow_state.h"
#include "core/encode_password.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "driver/hook_table.h"
#include "forms/password_record.h"
#include "forms/system_access.h"
#include "platform/board/forms/board_forms.h"
#include "protocols/browser_variables.h"
#include "protocols/password_signals.h"
#include "tests/host/post/key_option.h"
#include "tests/host/support/board_test.h"
#include "uefi/standard_protocols/form_browser.h"
#include "ui/hot_keys.h"
#include "ui/login.h"
#include "ui/screen_mode.h"
#include "ui/usb_key.h"

namespace host {
namespace {

// The policy rules the check at power-on: ALWAYS asks before a boot, FOR_SETUP lets a boot pass.
// Even with NEVER the door of setup asks when there is an administrator's password.
constexpr UINT8 NEVER = 0;
constexpr UINT8 FOR_SETUP = 1;
constexpr UINT8 ALWAYS = 2;

class Login : public BoardTest {
public:
    Login() { AddBootableOption(1); }

    // The user's is stored plain, the administrator's encoded.
    void SetPasswords(StringView user, StringView administrator, UINT8 policy) {
        // Comes first because the rest rewrites variables that must already exist; the search
        // below is dereferenced without a check.
        InstallPlatform();
        PasswordRecord record{};
        // An empty view copies nothing and leaves zeros, which stand for no password. Nothing
        // checks the length, so callers must stay within the arrays.
        std::ranges::copy(user, record.User.begin());
        std::ranges::copy(administrator, record.Administrator.begin());
        // Encoding works in place, after the copy. An empty password is left out, so its field
        // stays zero.
        if (!administrator.empty()) {
            EncodePassword(record.Administrator);
        }
        // A copy and not a reference, because Set changes the store it comes from. Its own name,
        // GUID and attributes are used again for the rewrite.
        const auto stored =
            *std::ranges::find(Machine.Variables.All(), u"SetupPasswords", &VariableStore::Variable::Name);
        Machine.Variables.Set(stored.Name, stored.Guid, BytesOf(record).first(65), stored.Attributes);
        // Setup is read, changed in one field and written back whole, so the other settings keep
        // their values.
        Buffer<> setup = ReadSetupVariable().value();
        SETUP_PASSWORD_POLICY.Set(setup, policy);
        Machine.Variables.Set(SETUP_VARIABLE_NAME, SetupVariableGuid, setup);
    }

    void Enter(StringView password) {
        // Keys sent before the prompt could be taken for hot keys. If the prompt never comes, the
        // assertion leaves this helper only, and the test goes on.
        ASSERT_TRUE(WaitForText("Enter Password"));
        // An empty password becomes a lone Enter.
        std::vector<Key> keys{password.begin(), password.end()};
        keys.emplace_back(CHAR_CARRIAGE_RETURN);
        Press(keys);
    }
};

struct Entry {
    const char* Name;
    StringView User;
    StringView Administrator;
    UINT8 Policy;
    StringView Typed;
    SystemAccessLevel Level;
};

class LoginEntry : public Login, public testing::WithParamInterface<Entry> {};

TEST_P(LoginEntry, GivesItsLevel) {
    const Entry& entry = GetParam();
    SetPasswords(entry.User, entry.Administrator, entry.Policy);
    PowerOn();
    // Under ALWAYS the prompt is there from power-on; under the other policies this key leads to
    // it at the door of setup.
    Press({SCAN_DELETE});
    Enter(entry.Typed);
    EXPECT_EQ(gSystemAccessLevel, entry.Level);
    EXPECT_EQ(Machine.Log.Drew("Press ENTER to retry!"), entry.Level == SYSTEM_ACCESS_NONE);
    // F9 is withheld from the user's level alone; after a wrong entry it still counts as a hot
    // key.
    EXPECT_EQ(IsHotKey({.ScanCode = SCAN_F9}), entry.Level != SYSTEM_ACCESS_USER);
}

// Case is ignored ("aBC" opens "Abc"), but the whole password is compared ("ab" fails against
// "ABC"). A lone user password gives the administrator's level, and so does one that fits both. An
// empty entry gives the user's level only at the door of setup and only without a user password.
INSTANTIATE_TEST_SUITE_P(Of, LoginEntry,
                         testing::Values(Entry{"Administrator", u"U", u"Abc", FOR_SETUP, u"aBC", SYSTEM_ACCESS_ADMIN},
                                         Entry{"User", u"U", u"A", ALWAYS, u"u", SYSTEM_ACCESS_USER},
                                         Entry{"LoneUser", u"U", u"", FOR_SETUP, u"u", SYSTEM_ACCESS_ADMIN},
                                         Entry{"BothEqual", u"X", u"X", FOR_SETUP, u"x", SYSTEM_ACCESS_ADMIN},
                                         Entry{"Prefix", u"", u"ABC", FOR_SETUP, u"ab", SYSTEM_ACCESS_NONE},
                                         Entry{"EmptyAtPowerOn", u"", u"A", ALWAYS, u"", SYSTEM_ACCESS_NONE},
                                         Entry{"EmptyBesideAUserPassword", u"U", u"A", NEVER, u"", SYSTEM_ACCESS_NONE},
                                         Entry{"EmptyAtTheDoorOfSetup", u"", u"A", NEVER, u"", SYSTEM_ACCESS_USER}),
                         [](const auto& info) { return std::string{info.param.Name}; });

struct Door {
    const char* Name;
    StringView User;
    bool LoadsDefaults;
};

class LoginDoor : public Login, public testing::WithParamInterface<Door> {};

// The power-on check asks nothing here, nor does the door of setup without an administrator's password.
TEST_P(LoginDoor, OpensWithoutAPromptAndF9LoadsDefaultsOnlyWithoutAPassword) {
    // The user's password is the only thing that varies. Both cases give the administrator's
    // level, so the lock on F9 has to look at the password and not at the level.
    SetPasswords(GetParam().User, u"", NEVER);
    PowerOn();
    Press({SCAN_DELETE});
    // Waiting for setup comes first: only then does the absence of a prompt prove anything.
    ASSERT_TRUE(WaitForText("Exit"));
    EXPECT_FALSE(Machine.Log.Drew("Enter Password"));
    EXPECT_EQ(gSystemAccessLevel, SYSTEM_ACCESS_ADMIN);
    EXPECT_EQ(IsHotKey({.ScanCode = SCAN_F9}), GetParam().LoadsDefaults);
}

// F6 is no way round the lock of F9: easy mode's key for the defaults answers to the same rule.
TEST_P(LoginDoor, LetsEasyModeLoadDefaultsOnlyWithoutAPassword) {
    SetPasswords(GetParam().User, u"", NEVER);
    PowerOn();
    Press({SCAN_DELETE});
    ASSERT_TRUE(WaitForText("Exit"));
    // Setup may already have opened in easy mode, so F6 is pressed only when it has not.
    if (!gEasyModeActive) {
        Press({SCAN_F6});
    }
    ASSERT_TRUE(gEasyModeActive);
    Press({SCAN_F9});
    EXPECT_EQ(Machine.Log.Drew("Load UEFI Defaults?"), GetParam().LoadsDefaults);
}

INSTANTIATE_TEST_SUITE_P(Of, LoginDoor,
                         testing::Values(Door{"NoPassword", u"", true}, Door{"LoneUserPassword", u"U", false}),
                         [](const auto& info) { return std::string{info.param.Name}; });

struct Road {
    const char* Name;
    UINT8 Policy;
    // A plain function pointer, so that functions, template instances and lambdas without captures
    // all fit in one table.
    void (*Take)(Login& test);
};

void Boot(Login& test) {
    test.SetTimeout(0);
    test.PowerOn();
}

// The request is a template argument because Take leaves no room for a second parameter.
template <BootFlow Request>
void BootWithRequest(Login& test) {
    StoreBootFlow(Request);
    Boot(test);
}

template <UINT16 ScanCode>
void PressAtPowerOn(Login& test) {
    // Option 1 must exist by now, since the key variable holds a CRC of the option's contents. The
    // F2 and F11 roads get it too and do not press it.
    AddKeyOption(test.Machine, 1, SCAN_F3);
    test.PowerOn();
    test.Press({ScanCode});
}

void SendTheBoardsForms(Login& test) {
    test.StartDriverAndConsoles();
    // SendForm returns only when the browser is done, so it runs as a program on the simulated CPU
    // while the test watches the screen. No hand-shake takes part on this road.
    test.Machine.Cpu.Start([&test] {
        auto* browser = test.Machine.Handles.Find<EFI_FORM_BROWSER2_PROTOCOL>();
        EFI_HII_HANDLE forms = BoardForms().HiiHandle();
        Ignore(browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr));
    });
}

class LoginRoad : public Login, public testing::WithParamInterface<Road> {};

TEST_P(LoginRoad, EndsAtThePrompt) {
    SetPasswords(u"", u"A", GetParam().Policy);
    GetParam().Take(*this);
    ASSERT_TRUE(WaitForText("Enter Password"));
    // Leaving the prompt stops the machine for good. DEL and Enter, followed by five simulated
    // seconds, must draw nothing, boot nothing and give no level.
    Press({SCAN_ESC});
    ASSERT_TRUE(WaitForText("System stop!"));
    Press({SCAN_DELETE, CHAR_CARRIAGE_RETURN});
    Machine.Cpu.RunFor(5s);
    EXPECT_EQ(Machine.Log.DrawnTexts(), std::vector<std::string>{});
    EXPECT_TRUE(Booted.empty());
    EXPECT_EQ(gSystemAccessLevel, SYSTEM_ACCESS_NONE);
}

// The roads under ALWAYS lead to a boot, the others mostly to setup. NEVER is used where the door
// itself has to ask.
INSTANTIATE_TEST_SUITE_P(To, LoginRoad,
                         testing::Values(Road{"BootOrder", ALWAYS, Boot},
                                         Road{"KeyOption", ALWAYS, PressAtPowerOn<SCAN_F3>},
                                         Road{"BootMenu", NEVER, PressAtPowerOn<SCAN_F11>},
                                         Road{"SetupByKey", NEVER, PressAtPowerOn<SCAN_F2>},
                                         Road{"FormBrowser", NEVER, SendTheBoardsForms},
                                         Road{"SetupByRequest", FOR_SETUP, BootWithRequest<BOOT_FLOW_ENTER_SETUP>},
                                         Road{"BootWithoutSetup", ALWAYS, BootWithRequest<BOOT_FLOW_NO_SETUP>},
                                         Road{"SetupAsNothingBoots", FOR_SETUP,
                                              [](Login& test) {
                                                  // With its only option gone, the boot has nowhere to
                                                  // go but setup, which FOR_SETUP protects.
                                                  test.Machine.Variables.Erase(u"Boot0001", EFI_GLOBAL_VARIABLE);
                                                  Boot(test);
                                              }},
                                         Road{"BootWithoutTheSetupVariable", NEVER,
                                              [](Login& test) {
                                                  // The policy is lost with this variable. The prompt
                                                  // must come all the same, although the stored policy
                                                  // was NEVER.
                                                  test.Machine.Variables.Erase(SETUP_VARIABLE_NAME, SetupVariableGuid);
                                                  Boot(test);
                                              }}),
                         [](const auto& info) { return std::string{info.param.Name}; });

struct KeptPolicy {
    const char* Name;
    UINT8 InSetup;
    UINT8 Kept;
    bool Asks;
};

class LoginPolicy : public Login, public testing::WithParamInterface<KeptPolicy> {};

// The operating system can write `Setup`, and not the copy beside the passwords.
TEST_P(LoginPolicy, TheStricterOfSetupAndTheKeptCopyDecidesAtPowerOn) {
    SetPasswords(u"", u"A", GetParam().InSetup);
    Machine.Variables.Set(u"SetupPasswordPolicy", PasswordLockGuid, BytesOf(GetParam().Kept), VARIABLE_NV_BS);
    Boot(*this);
    // Without a prompt the boot itself is the proof. With one, nothing may have been booted before
    // it.
    if (GetParam().Asks) {
        ASSERT_TRUE(WaitForText("Enter Password"));
        EXPECT_TRUE(Booted.empty());
    } else {
        EXPECT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
    }
}

// The higher of the two values decides: 0 and 2 ask like 2, while 1 and 1 let the boot pass. A 7
// is outside the range and counts as 0, not as the strictest.
INSTANTIATE_TEST_SUITE_P(Of, LoginPolicy,
                         testing::Values(KeptPolicy{"SetupLoweredToNever", NEVER, ALWAYS, true},
                                         KeptPolicy{"SetupLoweredToSetupOnly", FOR_SETUP, ALWAYS, true},
                                         KeptPolicy{"SetupRaised", ALWAYS, FOR_SETUP, true},
                                         KeptPolicy{"BothForSetupOnly", FOR_SETUP, FOR_SETUP, false},
                                         KeptPolicy{"UnknownByteIsNever", 7, NEVER, false}),
                         [](const auto& info) { return std::string{info.param.Name}; });

struct AfterABoot {
    const char* Name;
    StringView Administrator;
    // What SystemAccess says to other drivers: it was published before the boot and is locked until reset.
    UINT8 Published;
};

class LoginAfterABoot : public Login, public testing::WithParamInterface<AfterABoot> {};

// A boot locks the access level until reset. The login after it still gives the level that the password stands for,
// in the browser and its forms; other drivers go on seeing what was published before the boot: everybody's level
// without an administrator's password, the user's with one.
TEST_P(LoginAfterABoot, GivesThePasswordsLevelAndLeavesWhatWasPublishedBeforeTheBoot) {
    SetPasswords(u"", GetParam().Administrator, NEVER);
    // The fixture's option is replaced by one that fails, so that control comes back from the boot
    // and setup follows.
    Machine.Variables.Erase(u"Boot0001", EFI_GLOBAL_VARIABLE);
    AddBootableOption(1, EFI_ABORTED);
    Boot(*this);
    // The password may be typed only after the boot attempt, because the test is about a login
    // that comes after the lock.
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
    if (!GetParam().Administrator.empty()) {
        Enter(u"a");
    }
    ASSERT_TRUE(WaitForText("Exit"));
    EXPECT_EQ(gSystemAccessLevel, SYSTEM_ACCESS_ADMIN);
    // Inside the driver the new level counts, even where SystemAccess still says 1.
    EXPECT_FALSE(IsUserLevelPublished());
    EXPECT_EQ(Machine.Variables.Value<UINT8>(u"SystemAccess", SystemAccessGuid), GetParam().Published);
}

INSTANTIATE_TEST_SUITE_P(Of, LoginAfterABoot,
                         testing::Values(AfterABoot{"NoPassword", u"", 0},
                                         AfterABoot{"AdministratorsPassword", u"A", 1}),
                         [](const auto& info) { return std::string{info.param.Name}; });

TEST_F(Login, APasswordForSetupDoesNotHoldUpABoot) {
    SetPasswords(u"U", u"A", FOR_SETUP);
    Boot(*this);
    EXPECT_TRUE(Machine.Cpu.RunUntil([&] { return !Booted.empty(); }));
}

TEST_F(Login, TheFirstOptionIsNotBootedPastAPassword) {
    SetPasswords(u"", u"A", NEVER);
    BootWithRequest<BOOT_FLOW_FIRST_OPTION_ONLY>(*this);
    Machine.Cpu.RunToEnd();
    // The policy is NEVER, yet the first option is not started: the hand-shake returns
    // EFI_UNSUPPORTED instead.
    EXPECT_EQ(HandShakeResult, EFI_UNSUPPORTED);
    EXPECT_TRUE(Booted.empty());
}

TEST_F(Login, TellsThePlatformOfTheThirdWrongEntry) {
    std::string signals;
    Machine.Handles.Watch(PasswordPromptEventGuid, [&] { signals += "prompt "; });
    Machine.Handles.Watch(PasswordInvalidEventGuid, [&] { signals += "invalid "; });
    Machine.Handles.Watch(PasswordPromptEndEventGuid, [&] { signals += "end"; });
    SetPasswords(u"", u"A", ALWAYS);
    Boot(*this);
    // Two wrong entries signal nothing new; Enter dismisses the retry message each time. The third
    // adds "invalid" and "end", and the exact text also shows that "prompt" comes once and not
    // with every retry.
    for (int retry = 0; retry < 2; ++retry) {
        Enter(u"b");
        EXPECT_EQ(signals, "prompt ");
        Press({CHAR_CARRIAGE_RETURN});
    }
    Enter(u"b");
    EXPECT_EQ(signals, "prompt invalid end");
    EXPECT_EQ(Machine.StatusCodes.back(), (StatusCode{0x80000002, 0x03051001}));
}

// The prompt serves a hot key that came in just before it, also on a board that lists no handler for that.
TEST_F(Login, AKeyWaitingAsThePromptOpensStillActsWithoutTheKeyHookRow) {
    static HookTable hooks = HOOK_TABLE;
    // With this row empty, no handler of the board polls the keys, so the prompt has to do it.
    hooks.PollPostKeys = {};
    SetPasswords(u"", u"A", ALWAYS);
    StartDriverAndConsoles();
    SetHookTable(hooks);
    // The press happens inside the prompt's own event, which puts the key in the queue just as the
    // prompt opens.
    Machine.Handles.Watch(PasswordPromptEventGuid, [&] { Machine.Keyboard.Press(Key{SCAN_DELETE}); });
    Boot(*this);
    Enter(u"a");
    // The key still asks for setup after the login, so setup opens and the option is not booted.
    EXPECT_TRUE(WaitForText("Exit"));
    EXPECT_TRUE(Booted.empty());
}

void LeaveTheDoorAsItIs() {}

// A board's row at the door of setup replaces the driver's check there; one that asks for no password still leaves the
// door shut to whoever does not know the administrator's.
TEST_F(Login, ADoorRowThatAsksNothingStillLeavesTheDoorToThePassword) {
    static constexpr HookTable DOOR{.EnterSetup = {LeaveTheDoorAsItIs}};
    static HookTable hooks = HOOK_TABLE;
    // Only this row changes; the rest of the table stays as the board has it.
    hooks.EnterSetup = DOOR.EnterSetup;
    // With this policy, nothing but the door asks.
    SetPasswords(u"", u"Abc", NEVER);
    PowerOn();
    SetHookTable(hooks);
    Press({SCAN_DELETE});
    // The row does nothing, and still the prompt comes and the password gives the administrator's
    // level.
    Enter(u"abc");
    EXPECT_EQ(gSystemAccessLevel, SYSTEM_ACCESS_ADMIN);
}

TEST(UsbKeyList, WantsTheWholeSerialNumberOfTheSameProduct) {
    // A record is two little-endian 16-bit numbers and a USB string descriptor, whose length byte
    // counts its own two-byte header: 6 is 2 + 2 * 2, so "AB". The last one claims 8 bytes and has
    // 6.
    const ByteVector records{1, 0, 2, 0, 2, 3,                  // no serial number
                             1, 0, 2, 0, 6, 3, 'A', 0, 'B', 0,  //
                             1, 0, 4, 0, 8, 3, 'A', 0, 'B', 0}; // runs past the end
    EXPECT_TRUE(IsListedUsbKey(records, 1, 2, u"AB"));
    // The first record has no serial number and must not let an empty one in. A prefix, a longer
    // number and a different one fail too.
    for (const StringView serial : {u"", u"A", u"ABC", u"AC"}) {
        EXPECT_FALSE(IsListedUsbKey(records, 1, 2, serial));
    }
    EXPECT_FALSE(IsListedUsbKey(records, 9, 2, u"AB"));
    EXPECT_FALSE(IsListedUsbKey(records, 1, 4, u"AB"));
}

} // namespace
} // namespace host
