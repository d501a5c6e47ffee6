/*
 * Drives the commands of setup, such as save, discard, load defaults, submit and exit, against
 * fake storage, a fake driver and a fake screen. Edits go into the cache of current values; a save
 * writes variables directly and routes a driver's values to it as configuration strings, while a
 * discard refills the cache. Most tests enter a form set, edit the cache, run a command and then
 * compare the cache, the stored variables and the strings that the driver got. Variables, locks
 * and driver statuses that matter on entry have to be set before Enter.
 */
#include "core/languages.h"
#include "core/post_state.h"
#include "forms/exit_commands.h"
#include "forms/form_submit.h"
#include "forms/package_notify.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/special_actions.h"
#include "forms/user_defaults.h"
#include "protocols/setup_signals.h"
#include "tests/host/forms/nvar_image.h"
#include "tests/host/forms/store_fixture.h"

namespace {

using namespace ifr;
using Ids = std::vector<EFI_STRING_ID>;

// Offers a form set with a question in each kind of storage: the driver's block, a plain variable,
// and a named number and text.
class SetupCommands : public StoreFixture {
protected:
    // Question ids, counted from 1.
    enum : UINT16 { IN_BLOCK = 1, IN_PLAIN, NUMBER, TEXT };

    void EnterWithEveryVarstore() {
        // Set before Enter, which reads them. The digits are hexadecimal: Speed is 0x64, and Label
        // is the one character A.
        Driver.NamedValues = {{u"Speed", u"64"}, {u"Label", u"0041"}};
        Enter(Form(1, Scope(Numeric<UINT16>({IN_BLOCK, BLOCK, 2}), Default<UINT16>(0, 0x5051)),
                   Scope(Numeric({IN_PLAIN, PLAIN, 1}), Default(0, 0x60)), Numeric<UINT16>({NUMBER, NAMED, SPEED}),
                   StringQuestion({TEXT, NAMED, LABEL}, 0, 5)));
    }

    void EditEveryVarstore() {
        Set(IN_BLOCK, 0xAB12);
        Set(IN_PLAIN, 99);
        Set(NUMBER, 0x1F4);
        // Set takes numbers only, so the text goes in as bytes, without a terminator.
        ASSERT_EQ(SetQuestionValue(QuestionRecord(TEXT).VariableIndex, 0, ElementBytes(StringView{u"ok"})),
                  EFI_SUCCESS);
    }

    std::string StoredLanguage() { return ReadAsciiVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE).value(); }
};

TEST_F(SetupCommands, NothingReachesStorageBeforeASaveAndADiscardRestoresIt) {
    EnterWithEveryVarstore();
    EditEveryVarstore();
    EXPECT_TRUE(gValuesChanged);
    EXPECT_TRUE(Machine.Variables.Written.empty());

    // The user declines both questions: neither the save nor the discard may happen, and the edit
    // 99 stays.
    Screen.Answer = false;
    EXPECT_FALSE(SaveChanges(&Screen, &MsgSaveValues));
    DiscardChanges(&Screen, true);
    EXPECT_EQ(CachedValue(IN_PLAIN), (Code{10, 99, 12, 13}));

    Screen.Answer = true;
    DiscardChanges(&Screen, true);
    EXPECT_EQ(CachedValue(IN_BLOCK), (Code{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CachedValue(IN_PLAIN), (Code{10, 11, 12, 13}));
    EXPECT_EQ(CachedValue(NUMBER), (Code{0x64, 0}));
    // Five characters of room, so the text is filled up with zeros to ten bytes.
    EXPECT_EQ(CachedValue(TEXT), (Code{'A', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(gValuesChanged);
    EXPECT_TRUE(Driver.Routed.empty());
}

// Nothing is stored under New, so the discard has no stored value to return to. It must bring back
// 4 and 5: the later save shows 7 from the new edit and 5 in place of the dropped 6.
TEST_F(SetupCommands, ADiscardGivesAVariableThatWasNeverSavedItsDefaultsAgain) {
    Enter(EfiVarStore(9, STORE, "New", 2),
          Form(1, Scope(Numeric({1, 9, 0}), Default(0, 4)), Scope(Numeric({2, 9, 1}), Default(0, 5))));
    Set(2, 6);
    DiscardChanges(&Screen, false);
    Set(1, 7);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Stored(u"New"), (Code{7, 5}));
}

TEST_F(SetupCommands, ASaveWritesEveryKindOfVarstoreInItsOwnFormat) {
    EnterWithEveryVarstore();
    EditEveryVarstore();
    int signals = 0;
    Machine.Handles.Watch(SetupSavedEventGuid, [&] { ++signals; });

    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Stored(u"Plain"), (Code{10, 99, 12, 13}));
    // One string for the whole block and one for each named value. The plain variable takes no
    // part, as it is written directly.
    ASSERT_EQ(Driver.Routed.size(), 3);
    // A block's value is written as one number, last byte first: the edit 0xAB12 lies in bytes 2
    // and 3 and so appears between 0605 and 0201. The name is given as the hexadecimal digits of
    // its characters.
    EXPECT_EQ(ToUtf8(Driver.Routed[0]), "GUID=bbbbbbbbccccddddeeeeffffffffffff&NAME=0042006c006f0063006b"
                                        "&PATH=02010c00d041030a000000000101060000007fff0400"
                                        "&OFFSET=0&WIDTH=8&VALUE=08070605AB120201");
    EXPECT_TRUE(Driver.Routed[1].ends_with(u"0400&Speed=01F4&"));
    EXPECT_TRUE(Driver.Routed[2].ends_with(u"0400&Label=006F006B&"));
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(gValuesChanged);
}

TEST_F(SetupCommands, ADriverIsGivenItsValuesOnlyWhenTheyWereEdited) {
    EnterWithEveryVarstore();
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_TRUE(Driver.Routed.empty());

    Set(NUMBER, 0x1F4);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // A second save without a new edit must not route the number again.
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    ASSERT_EQ(Driver.Routed.size(), 1);
    EXPECT_TRUE(Driver.Routed[0].ends_with(u"0400&Speed=01F4&"));

    // Speed has no default and goes back to the 0x64 that it had on entry. The driver holds 0x1F4
    // by now, so it has to be told.
    LoadDefaults(&Screen, gStdDefaultValues, nullptr);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // Only the label still holds the value that its driver gave it.
    ASSERT_EQ(Driver.Routed.size(), 3);
    EXPECT_TRUE(Driver.Routed[1].ends_with(u"&VALUE=0807060550510201"));
    EXPECT_TRUE(Driver.Routed[2].ends_with(u"0400&Speed=0064&"));
    EXPECT_EQ(Stored(u"Plain"), (Code{10, 0x60, 12, 13}));
}

TEST_F(SetupCommands, AValueThatADriverChangedAndARefreshTookIsNotGivenBackToIt) {
    EnterWithEveryVarstore();
    // The driver changes its own values behind the cache; the refresh below takes them over.
    Driver.Block[2] = 0x77;
    Driver.NamedValues[u"Speed"] = u"0065";
    for (const UINT16 question : {IN_BLOCK, NUMBER}) {
        ASSERT_EQ(LoadControlValue(&Screen, QuestionRecord(question)), EFI_SUCCESS);
    }
    EXPECT_EQ(CachedValue(IN_BLOCK), (Code{1, 2, 0x77, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CachedValue(NUMBER), (Code{0x65, 0}));
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // What a refresh took over counts as the driver's own value, not as an edit.
    EXPECT_TRUE(Driver.Routed.empty());

    // An edit beside it gives the driver its own value back with the user's.
    Driver.Block[3] = 0x88;
    ASSERT_EQ(LoadControlValue(&Screen, QuestionRecord(IN_BLOCK)), EFI_SUCCESS);
    // Byte 7 belongs to no question, so the edit is written straight into the cache.
    gCurrentValues.MutableValue(QuestionRecord(IN_BLOCK).VariableIndex)[7] = 0x99;
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    ASSERT_EQ(Driver.Routed.size(), 1);
    // Read from the right: 01 02 77 88 are bytes 0 to 3 with both changes of the driver, and 99 is
    // the edit at byte 7. A block is routed whole, so a stale byte here would undo the driver's
    // change.
    EXPECT_TRUE(Driver.Routed[0].ends_with(u"&VALUE=9907060588770201"));
}

TEST_F(SetupCommands, AFailedWriteIsReportedAndKeptForAnotherTryWhileTheRestIsWritten) {
    EnterWithEveryVarstore();
    EditEveryVarstore();
    Machine.Variables.Locked = {u"Plain"};
    // The saved signal must not be sent if even one write failed, so any signal fails the test.
    Machine.Handles.Watch(SetupSavedEventGuid, [] { ADD_FAILURE() << "announced as saved"; });

    RunExitCommand(Screen, EXIT_CMD_SAVE_AND_RESET);
    // A failed save also cancels the exit and the reset that the command would bring, so that the
    // user can try again.
    EXPECT_FALSE(Screen.ExitRequested || gValuesSaved || gResetOnExit);
    EXPECT_EQ(Screen.Notices, Ids{STR_SAVE_FAILED});
    EXPECT_EQ(Driver.NamedValues[u"Speed"], u"01F4");
    EXPECT_EQ(CachedValue(IN_PLAIN), (Code{10, 99, 12, 13}));
    EXPECT_TRUE(gValuesChanged);

    Machine.Variables.Locked = {};
    // Gives the driver something to be told, so that now its write fails while the variable's
    // succeeds. The 99 that was kept from the first try is written, although the save as a whole
    // reports failure.
    Set(IN_BLOCK, 1);
    Driver.RouteStatus = EFI_DEVICE_ERROR;
    EXPECT_FALSE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Stored(u"Plain"), (Code{10, 99, 12, 13}));
}

TEST_F(SetupCommands, ARefusedWriteThatLosesNothingDoesNotFailTheSave) {
    // Set before entry: the driver can be neither read nor written, and the variable is locked. As
    // long as nothing was edited, these refusals cost the user nothing.
    Driver.ExtractStatus = Driver.RouteStatus = EFI_UNSUPPORTED;
    Machine.Variables.Locked = {u"Plain"};
    EnterWithEveryVarstore();
    EXPECT_TRUE(SaveChanges(&Screen, nullptr));

    Set(IN_BLOCK, 7);
    EXPECT_FALSE(SaveChanges(&Screen, nullptr));
    // With its forms gone, the driver's edit has nowhere to go and must no longer fail the save.
    Remove(Handle);
    ASSERT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    EXPECT_TRUE(SaveChanges(&Screen, nullptr));
}

TEST_F(SetupCommands, DefaultsThatCouldNotBeWrittenForWantOfMemoryAreNotSaved) {
    Enter(Form(1, Scope(Numeric({1, BLOCK}), Default(0, 0x50))));
    LoadDefaults(&Screen, gStdDefaultValues, nullptr);
    // Set only after entry and loading, so the driver answered until now. A lack of memory during
    // the save must be reported.
    Driver.ExtractStatus = Driver.RouteStatus = EFI_OUT_OF_RESOURCES;
    EXPECT_FALSE(SaveChanges(&Screen, nullptr));
}

TEST_F(SetupCommands, LoadingTheDefaultsAsksOnTheScreenThatItIsHanded) {
    Enter(Form(1, Scope(Numeric({1, BLOCK}), Default(0, 0x50))));
    Set(1, 0x07);
    // A second screen beside the fixture's own. The question must appear on the one passed in, and
    // its answer must decide.
    FakeFormScreen other;
    other.Answer = false;
    LoadDefaults(&other, gStdDefaultValues, &MsgLoadDefaults);
    EXPECT_EQ(CachedValue(1)[0], 0x07);
    EXPECT_FALSE(gDefaultsConfirmed);
    EXPECT_EQ(other.Questions, std::vector{MsgLoadDefaults.TextId});
    EXPECT_TRUE(Screen.Questions.empty());

    other.Answer = true;
    LoadDefaults(&other, gStdDefaultValues, &MsgLoadDefaults);
    EXPECT_EQ(CachedValue(1)[0], 0x50);
}

TEST_F(SetupCommands, ADriverThatAnotherStopsDuringTheSaveDoesNotFailIt) {
    EnterWithEveryVarstore();
    FakeFormDriver other;
    other.Block = {1};
    const EFI_HII_HANDLE handle = Publish(
        FormSet(OTHER_FORM_SET, VarStore(1, STORE, "Other", 1), Form(1, Scope(Numeric({1, 1}), Default(0, 9)))));
    other.Serve(handle);
    ASSERT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    Driver.OnRoute = [&] {
        // Removes the other form set in the middle of the save, at the first routed string only.
        if (Driver.Routed.size() == 1) {
            Remove(handle);
        }
    };
    EXPECT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_TRUE(other.Routed.empty());
}

TEST_F(SetupCommands, ADriverThatReadsOrWritesAtARaisedLevelLeavesTheCallersLevel) {
    // The current level can be learned only by raising it: RaiseTPL returns the level from before,
    // which is then restored.
    const auto level = [] {
        const EFI_TPL current = gBS->RaiseTPL(TPL_HIGH_LEVEL);
        gBS->RestoreTPL(current);
        return current;
    };
    // Both hooks raise the level and never lower it, as a careless driver might. The code that
    // calls the driver has to put it back.
    Driver.OnExtract = [] { gBS->RaiseTPL(TPL_CALLBACK); };
    Driver.OnRoute = [] { gBS->RaiseTPL(TPL_NOTIFY); };
    EnterWithEveryVarstore();
    EXPECT_EQ(level(), TPL_APPLICATION) << "after reading";
    EditEveryVarstore();
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // Makes sure that the writing hook really ran, as the check after it would otherwise prove
    // nothing.
    EXPECT_FALSE(Driver.Routed.empty());
    EXPECT_EQ(level(), TPL_APPLICATION) << "after writing";
}

// Lets the first allocation of a save fail, then the second and so on, until a save gets through
// without meeting the failure. Each pass stores its own number, so a value left from an earlier
// pass can't pass for a new one.
TEST_F(SetupCommands, NoSaveIsReportedThatRanOutOfMemory) {
    EnterWithEveryVarstore();
    for (UINT8 nth = 1; nth < 255; ++nth) {
        Set(IN_BLOCK, nth);
        Set(IN_PLAIN, nth);
        Machine.Pool.Allocations.FailNth(nth);
        const bool saved = SaveChanges(&Screen, nullptr);
        const bool tripped = Machine.Pool.Allocations.Tripped();
        // Cleared before the checks, which allocate memory themselves.
        Machine.Pool.Allocations.Clear();
        // Demands something only of a save that reports success: then both places must hold nth.
        // If saved is false, both sides are false.
        EXPECT_EQ(saved && Driver.Block[2] == nth && Stored(u"Plain")[1] == nth, saved) << int{nth};
        if (!tripped) {
            EXPECT_TRUE(saved);
            return;
        }
    }
    FAIL() << "the sweep did not end";
}

TEST_F(SetupCommands, AFormsCheckStopsTheSave) {
    // The form forbids a submit while question 1 equals 5.
    Enter(Form(1, Scope(Numeric({1, PLAIN}), Scope(Op(IfrOp::NoSubmitIf, LABEL), EqIdVal(1, 5)))));
    Set(1, 5);
    EXPECT_FALSE(SaveChanges(&Screen, nullptr));
    EXPECT_TRUE(Machine.Variables.Written.empty());
}

TEST_F(SetupCommands, TheLanguageIsWrittenAtOnceAndADiscardGoesBackToTheLastSavedOne) {
    EnterWithEveryVarstore();
    // Two bytes with the value 1, which selects the second language. It reaches PlatformLang
    // without a save, so the discard has to write the variable back as well.
    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_LANGUAGE, 0, 2, 1), EFI_SUCCESS);
    EXPECT_EQ(StoredLanguage(), "zh-Hans");
    EXPECT_EQ(GetQuestionNumber(VAR_INDEX_LANGUAGE, 0, 1).value(), 1);
    DiscardChanges(&Screen, false);
    EXPECT_EQ(CurrentLanguage(), "en-US");

    // After this save the discard must return to de, no longer to the language from entry.
    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_LANGUAGE, 0, 1, 2), EFI_SUCCESS);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    DiscardChanges(&Screen, false);
    EXPECT_EQ(Machine.Variables.Get(u"PlatformLang", EFI_GLOBAL_VARIABLE), Ascii("de"));
}

TEST_F(SetupCommands, ACachedValueReadsAsZerosPastItsEndAndGrowsWhenWrittenThere) {
    EnterWithEveryVarstore();
    const UINT32 plain = QuestionRecord(IN_PLAIN).VariableIndex;
    // Four bytes from offset 3 of a four-byte value: 13 and three zeros, read as a little-endian
    // number.
    EXPECT_EQ(GetQuestionNumber(plain, 3, 4).value(), 13);
    EXPECT_EQ(GetQuestionNumber(plain, 9, 4).value(), 0);
    // Writing at offset 5 extends the value to six bytes and fills the gap at offset 4 with zero.
    ASSERT_EQ(SetQuestionNumber(plain, 5, 1, 7), EFI_SUCCESS);
    EXPECT_EQ(Cached(plain), (Code{10, 11, 12, 13, 0, 7}));
    EXPECT_FALSE(GetQuestionNumber(VAR_INDEX_BOOT_TIMEOUT, 0, 2));
    EXPECT_EQ(SetQuestionNumber(NO_VARIABLE, 0, 1, 1), EFI_INVALID_PARAMETER);
}

TEST_F(SetupCommands, ExitCommandsDecideOnLeavingAndOnTheReset) {
    EnterWithEveryVarstore();
    // For each command: the text of its question, and whether it leaves setup, asks for a reset
    // and saves.
    const struct {
        UINT8 Code;
        EFI_STRING_ID Question;
        bool Exits, Resets, Saves;
    } cases[] = {{1, 44, true, false, true},   {2, 51, true, true, false},  {3, 49, false, false, true},
                 {4, 35, false, false, false}, {5, 41, false, true, false}, {6, 49, false, false, false},
                 {7, 56, false, true, false},  {9, 47, true, true, true},   {10, 53, true, true, false}};
    for (const auto& test : cases) {
        // The refusal has to come first: both runs use the same number, and after a confirmed save
        // it would already be in storage.
        for (const bool answer : {false, true}) {
            SCOPED_TRACE(testing::Message{} << "command " << int{test.Code} << ", answer " << answer);
            Screen = {};
            Screen.Answer = answer;
            // These are globals, so what the previous run set would still be there.
            gResetOnExit = gValuesSaved = false;
            // A number of its own for each command shows whether this very command saved it.
            Set(IN_PLAIN, 100 + test.Code);
            RunExitCommand(Screen, test.Code);
            EXPECT_EQ(Screen.Questions, Ids{test.Question});
            EXPECT_EQ(Screen.ExitRequested, answer && test.Exits);
            EXPECT_EQ(gResetOnExit, answer && test.Resets);
            EXPECT_EQ(Stored(u"Plain")[1] == 100 + test.Code, answer && test.Saves);
        }
    }
}

TEST_F(SetupCommands, ASaveTellsThePlatformOfAPendingReset) {
    // Put into the setup data before Enter, which builds the variables from it.
    Data.Variables[14] = {.VendorGuid = STORE, .Name = u"Reset", .VarStoreId = 0xF017};
    EnterWithEveryVarstore();
    gResetOnExit = true;
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // The pending reset is written as a two-byte 1, although no question was edited.
    EXPECT_EQ(Stored(u"Reset"), (Code{1, 0}));
}

TEST_F(SetupCommands, DefaultsComeFromTheQuestionsAndThenThePlatformsImageButNeverTouchPasswords) {
    Code passwords(65, 0x77);
    Store(u"Passwords", passwords);
    // The platform's image tries to set both variables. For the password variable it gives 1 in
    // all 65 bytes, so a password that took its default would show.
    Machine.Variables.Set(
        u"StdDefaults", DefaultsVariableGuid,
        Join(nvar::Variable("Plain", STORE, {20, 21}), nvar::Variable("Passwords", STORE, Code(65, 1))));
    Enter(Form(1, Scope(Numeric({1, BLOCK, 0}), Default(0, 0x50), Default(1, 0x51)),
               Scope(Numeric({2, PLAIN, 1}), Default(0, 0x60)), Numeric({3, BLOCK, 1}),
               Scope(Numeric({4, BLOCK, 2}), Scope(Op(IfrOp::Default, UINT16{0}, IfrType::Other),
                                                   Scope(Op(IfrOp::Value), Number(2), Number(3), Op(IfrOp::Multiply)))),
               Password({5, PASSWORDS}, 16), Checkbox({6, PASSWORDS, 64})));
    Set(3, 0xEE);

    LoadDefaults(&Screen, gStdDefaultValues, nullptr);
    // Byte 0 takes the form's 0x50, byte 1 loses the edit 0xEE and returns to 2 for want of a
    // default, and byte 2 is computed as 2 times 3.
    EXPECT_EQ(CachedValue(1), (Code{0x50, 2, 6, 4, 5, 6, 7, 8}));
    // The image's 21 wins over the form's 0x60. Byte 0 belongs to no question and keeps 10 in
    // spite of the image's 20.
    EXPECT_EQ(CachedValue(2), (Code{10, 21, 12, 13}));
    // The last byte is a checkbox that merely shares the variable with the passwords, so it does
    // take the image's 1.
    passwords[64] = 1;
    EXPECT_EQ(Cached(VAR_INDEX_PASSWORDS), passwords);
    EXPECT_EQ(gStdDefaultValues.Value(VAR_INDEX_PASSWORDS)[0], 0x77);
    // Default class 1 goes into a cache of its own, so 0x51 does not mix with the standard 0x50.
    EXPECT_EQ(gMfgDefaultValues.Value(QuestionRecord(1).VariableIndex)[0], 0x51);
    EXPECT_TRUE(Machine.Variables.Written.empty());
}

TEST_F(SetupCommands, AFormSetAddedLaterKeepsItsStoredValuesAndTakesDefaultsOnlyForMissingOnes) {
    EnterWithEveryVarstore();
    Store(u"Kept", {5});
    const UINT32 first = Forms().VariableCount();
    Publish(FormSet(OTHER_FORM_SET, EfiVarStore(1, STORE, "Missing", 1), EfiVarStore(2, STORE, "Kept", 1),
                    Form(1, Scope(Numeric({1, 1}), Default(0, 8)), Scope(Numeric({2, 2}), Default(0, 9)))));
    ASSERT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    // The added form is page 2, behind the root and the form entered first.
    const auto indexOf = [](UINT16 id) { return Forms().FindQuestion(2, id)->VariableIndex; };
    ASSERT_GE(indexOf(1), first);
    EXPECT_EQ(Cached(indexOf(1)), Code{8});
    EXPECT_EQ(Cached(indexOf(2)), Code{5});
    // The default 9 is still on hand for loading defaults later, even though the current value is
    // the stored 5.
    EXPECT_EQ(gStdDefaultValues.Value(indexOf(2))[0], 9);
}

TEST_F(SetupCommands, UserDefaultsRestoreSettingsButNeitherPasswordsNorStates) {
    Data.Variables[14] = {.VendorGuid = STORE, .Name = u"Access", .Flags = VARIABLE_FLAG_READ_ONLY};
    Store(u"Access", {0});
    Store(u"Passwords", Code(65, 0x77));
    Enter(Form(1, Numeric({1, BLOCK}), Password({2, BLOCK, 4}, 2)));
    ASSERT_EQ(SaveUserDefaults(), EFI_SUCCESS);

    // The name field has a fixed 80 bytes, padded with zeros.
    Code name(80);
    std::ranges::copy(ElementBytes(StringView{u"Block"}), name.begin());
    // An entry is the variable's index, its size, GUID, name and value. The last four value bytes
    // are the password of question 2 and are saved as zeros.
    const Code entry = Join(QuestionRecord(1).VariableIndex, UINT16{8}, STORE, name, Code{1, 2, 3, 4, 0, 0, 0, 0});
    EXPECT_TRUE(std::ranges::contains_subrange(Stored(u"UserDefaults"), entry));
    EXPECT_FALSE(std::ranges::contains_subrange(Stored(u"UserDefaults"), Code(4, 0x77)));

    Set(1, 9);
    // The characters A and B, set as one number.
    Set(2, 0x00420041);
    ASSERT_EQ(SetQuestionValue(VAR_INDEX_PASSWORDS, 0, Code(65, 0x33)), EFI_SUCCESS);
    ASSERT_EQ(SetQuestionNumber(14, 0, 1, 1), EFI_SUCCESS);
    RestoreUserDefaults();
    // The settings return to 1, 2, 3, 4. The zeros saved for the password must not be copied over
    // A and B.
    EXPECT_EQ(CachedValue(1), (Code{1, 2, 3, 4, 'A', 0, 'B', 0}));
    // The 64 password bytes stay at 0x33, and only the byte behind them returns to the 0x77 that
    // was saved.
    EXPECT_EQ(Cached(VAR_INDEX_PASSWORDS), Join(Code(64, 0x33), UINT8{0x77}));
    EXPECT_EQ(Cached(14), Code{1});

    // A count that is too high, a stale index, and an entry that is cut short.
    Code damaged = Join(UINT32{1000}, UINT32{2}, UINT16{8}, STORE, name, Code(8, 6), entry);
    damaged.pop_back();
    ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_USER_DEFAULTS, damaged), EFI_SUCCESS);
    RestoreUserDefaults();
    // The sixes come from the first entry. The second has lost its last byte and must be ignored,
    // or 1, 2, 3, 4 would be back.
    EXPECT_EQ(CachedValue(1), (Code{6, 6, 6, 6, 'A', 0, 'B', 0}));
}

TEST_F(SetupCommands, AFormIsSubmittedOrDiscardedWithItsSubFormsAndNothingElse) {
    Enter(Form(1, Numeric({1, BLOCK, 0}), Ref({10}, 2)),
          Form(2, Numeric({2, PLAIN, 0}), Numeric<UINT32>({4, PLAIN, 3}), Ref({11}, 1)),
          Form(3, Numeric({3, BLOCK, 1})));
    const auto edit = [](UINT8 value) {
        for (const UINT16 id : {1, 2, 3, 4}) {
            Set(id, value);
        }
    };
    edit(50);
    ASSERT_EQ(SubmitFormPages(1), EFI_SUCCESS);
    EXPECT_EQ(Driver.Block, (Code{50, 2, 3, 4, 5, 6, 7, 8}));
    // Only the part of question 4 that lies inside the variable is written; the stored size does
    // not grow.
    EXPECT_EQ(Stored(u"Plain"), (Code{50, 11, 12, 50}));
    EXPECT_EQ(Machine.Variables.Written, std::vector<String>{u"Plain"});
    // Question 3 shares the block but sits on form 3: its edit stays in the cache and is not
    // routed.
    EXPECT_EQ(CachedValue(3)[1], 50);

    edit(60);
    DiscardFormPages(1);
    // Question 1 returns to the submitted 50, not to the 1 from entry, while the 60 on form 3 is
    // left alone.
    EXPECT_EQ(CachedValue(1), (Code{50, 60, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CachedValue(2)[0], 50);

    Driver.RouteStatus = EFI_DEVICE_ERROR;
    ProcessActionRequest(&Screen, EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT);
    EXPECT_EQ(Screen.Notices, Ids{STR_SAVE_FAILED});
    // After a failed submit the page stays open, so that the edits can be saved later.
    EXPECT_FALSE(Screen.LeftPage);
}

TEST_F(SetupCommands, ASaveAfterAFormsSubmitGivesTheDriverWhatItLacksAndNothingElse) {
    Enter(Form(1, Numeric({1, BLOCK, 0})), Form(2, Numeric({2, BLOCK, 1})));
    // Back to the value with which setup was entered, which the driver no longer has.
    Set(1, 50);
    ASSERT_EQ(SubmitFormPages(1), EFI_SUCCESS);
    Set(1, 1);
    ASSERT_EQ(SubmitFormPages(2), EFI_SUCCESS);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Driver.Routed.size(), 3);
    // The final 1 equals the value from entry, but the driver had 50 since the first submit.
    // Comparing with the entry values alone would leave it there.
    EXPECT_EQ(Driver.Block, (Code{1, 2, 3, 4, 5, 6, 7, 8}));

    Set(1, 50);
    ASSERT_EQ(SubmitFormPages(1), EFI_SUCCESS);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    // One more string, from the submit. The driver then has everything, so the save after it adds
    // none.
    EXPECT_EQ(Driver.Routed.size(), 4);
}

TEST_F(SetupCommands, ALinkToNoFormTakesNoOtherDriversEditsIntoASubmitOrADiscard) {
    // The link names form 0, which no form has. It must not lead to the root page and from there
    // to the other form set.
    Enter(Form(1, Numeric({1, BLOCK}), Ref({10}, 0)));
    Store(u"Other", {5});
    Publish(FormSet(OTHER_FORM_SET, EfiVarStore(1, STORE, "Other", 1), Form(1, Numeric({1, 1}))));
    ASSERT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    const UINT32 other = Forms().FindQuestion(2, 1)->VariableIndex;
    ASSERT_EQ(SetQuestionNumber(other, 0, 1, 6), EFI_SUCCESS);

    DiscardFormPages(1);
    EXPECT_EQ(Cached(other), Code{6});
    ASSERT_EQ(SetQuestionNumber(other, 0, 1, 7), EFI_SUCCESS);
    ASSERT_EQ(SubmitFormPages(1), EFI_SUCCESS);
    // The submit of form 1 must not carry the other form set's 7 into storage.
    EXPECT_EQ(Stored(u"Other"), Code{5});
}

TEST_F(SetupCommands, ABootQuestionTriesItsPathsInTurnUnlessAResetIsPending) {
    struct Disks : BootLists {
        // Stands in for the boot devices: it notes each path that is tried and finds only the one
        // in Present.
        EFI_STATUS BootFileFromAnyDevice(StringView path) override {
            Tried.emplace_back(path);
            return path == Present ? EFI_SUCCESS : EFI_NOT_FOUND;
        }
        String Present = u"\\b";
        std::vector<String> Tried;
    } disks;
    SetBootLists(disks);
    Data.SpecialQuestions = {{.VariableGuid = STORE, .Names = u"\\a|\\b|\\c", .Flags = SPECIAL_FLAG_BOOT_NAMES}};
    Enter(Form(1, Numeric({1, PLAIN}), SuppressIf(EqIdVal(1, 0), Ref({2}, 1))));

    EXPECT_FALSE(DispatchSpecialQuestion(Screen, QuestionRecord(1)));
    EXPECT_TRUE(DispatchSpecialQuestion(Screen, QuestionRecord(2)));
    // The search stops at the first path that boots, so the third is not tried.
    EXPECT_EQ(disks.Tried, (std::vector<String>{u"\\a", u"\\b"}));

    // None of the three paths exists now: one notice is shown after the last attempt, and the
    // screen is not cleared.
    disks.Present = u"\\d";
    EXPECT_FALSE(DispatchSpecialQuestion(Screen, QuestionRecord(2)));
    EXPECT_EQ(Screen.Notices, Ids{STR_NOT_FOUND});
    EXPECT_FALSE(Screen.Cleared);

    disks.Tried.clear();
    // While the user has to stay in setup, the question must not boot anything.
    gStayInSetup = true;
    EXPECT_FALSE(DispatchSpecialQuestion(Screen, QuestionRecord(2)));
    gStayInSetup = false;
    // A pending reset comes first: the question leaves setup so that the reset can happen, and no
    // path is tried.
    gResetOnExit = true;
    EXPECT_TRUE(DispatchSpecialQuestion(Screen, QuestionRecord(2)));
    EXPECT_TRUE(Screen.ExitRequested && disks.Tried.empty());
}

} // namespace
