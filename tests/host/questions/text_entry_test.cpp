/*
 * Tests text entry in three settings: string questions in a form row, the same control used as a
 * bare field, and the modal boxes for text and passwords. A row receives its keys directly through
 * Press or Type, whereas a modal box reads Machine.Keyboard, so its keys must be queued before the
 * call that opens it. Results are checked in the cached bytes, in what the driver is told and in
 * the drawn text. The last test also scans freed memory for what was typed.
 */
#include "core/hii_strings.h"
#include "forms/variable_cache.h"
#include "strings/questions.h"
#include "tests/host/questions/question_fixture.h"
#include "uefi/text.h"
#include "widgets/string_control.h"
#include "widgets/text_entry_popup.h"

#include <sanitizer/allocator_interface.h>

namespace {

using namespace ifr;

// Gives the bytes of a text in a field of that many characters, filled up with zeros or cut.
// Field(u"abc", 5) is 10 bytes, the last four of them zero.
Code Field(StringView text, UINTN characters) {
    String padded{text};
    padded.resize(characters);
    const Bytes bytes = ElementBytes(padded);
    return {bytes.begin(), bytes.end()};
}

using Strings = QuestionFixture;

TEST_F(Strings, EditingKeys) {
    // A typed character or Delete acts on the whole old text, while an arrow opens it for editing
    // with the caret at the end. In the third case Left puts the caret before c, backspace takes
    // b, and minus gives a-c; Home and Delete take the a, End and k make -ck. A sixth character is
    // dropped when five fit. Down stores the text yet returns EFI_UNSUPPORTED, so the key is still
    // free to move the focus, unlike in a numeric row.
    const struct {
        std::vector<host::Key> Keys;
        StringView Stored;
        EFI_STATUS Result = EFI_SUCCESS;
    } cases[] = {
        {{u'x', u'\r'}, u"x"},
        {{SCAN_RIGHT, u'x', u'\r'}, u"abcx"},
        {{SCAN_LEFT, u'\b', u'-', SCAN_HOME, SCAN_DELETE, SCAN_END, u'k', u'\r'}, u"-ck"},
        {{SCAN_DELETE, u'\r'}, u""},
        // Outside an edit they are the page's, and begin none.
        {{SCAN_HOME, u'x', u'\r'}, u"x"},
        {{SCAN_END, u'x', u'\r'}, u"x"},
        {{u'1', u'2', u'3', u'4', u'5', u'6', u'\r'}, u"12345"},
        {{u'x', SCAN_ESC, u'\r'}, u"abc"},
        {{u'x', SCAN_DOWN}, u"x", EFI_UNSUPPORTED},
        {{SCAN_ESC}, u"abc", EFI_UNSUPPORTED},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(ToUtf8(each.Stored));
        Show(StringQuestion(QUESTION, 0, 5), Field(u"abc", 5));
        EXPECT_EQ(Press(each.Keys), each.Result);
        // Compares the whole field, so nothing of a longer old text may remain behind a shorter
        // new one.
        EXPECT_EQ(Cached(10), Field(each.Stored, 5));
        EXPECT_FALSE(Row->PopupOpen);
    }
    Show(StringQuestion(READ_ONLY, 0, 5), Field(u"abc", 5));
    EXPECT_EQ(Type(u"x\r"), EFI_UNSUPPORTED);
    EXPECT_EQ(ShownValue(), "abc");
}

TEST_F(Strings, ATextShorterThanTheMinimumIsRefusedWithABox) {
    for (const StringView typed : {u"ab", u""}) {
        SCOPED_TRACE(ToUtf8(typed));
        Show(StringQuestion(QUESTION, 3, 5), Field(u"abcd", 5));
        // Queued for the message box, which reads the keyboard itself once the Enter sent to the
        // row has opened it.
        Machine.Keyboard.Type(u"\r");
        Machine.Log.Clear();
        EXPECT_EQ(Press({SCAN_END, u'\b', u'\b', u'\b', u'\b'}), EFI_SUCCESS);
        EXPECT_EQ(Type(String{typed} + u'\r'), EFI_SUCCESS);
        EXPECT_TRUE(Machine.Log.Drew("Enter at least 3 characters."));
        // The refused text is dropped: both the variable and the row return to abcd.
        EXPECT_EQ(Cached(10), Field(u"abcd", 5));
        EXPECT_EQ(ShownValue(), "abcd");
    }
    // Exactly three characters are enough.
    Show(StringQuestion(QUESTION, 3, 5), Field(u"", 5));
    EXPECT_EQ(Type(u"abc\r"), EFI_SUCCESS);
    EXPECT_EQ(Cached(10), Field(u"abc", 5));
    Show(StringQuestion(QUESTION, 1, 5), Field(u"a", 5));
    Machine.Keyboard.Type(u"\r");
    Machine.Log.Clear();
    EXPECT_EQ(Press({SCAN_END, u'\b'}), EFI_SUCCESS);
    EXPECT_EQ(Type(u"\r"), EFI_SUCCESS);
    EXPECT_TRUE(Machine.Log.Drew("Enter at least one character."));
    // A text that was short before and is left as it was is no mistake: an arrow key begins an edit on the way through.
    for (const host::Key leave : {host::Key{u'\r'}, host::Key{SCAN_DOWN}}) {
        Show(StringQuestion(QUESTION, 3, 5), Field(u"", 5));
        Machine.Log.Clear();
        // The right arrow opens an edit without changing the text, and both ways of leaving it
        // must stay silent.
        Ignore(Press({SCAN_RIGHT, leave}));
        EXPECT_FALSE(Machine.Log.Drew("Enter at least 3 characters."));
        EXPECT_EQ(Cached(10), Field(u"", 5));
    }
}

TEST_F(Strings, AClickPlacesTheCaretAndOneBesideTheFieldTellsTheDriver) {
    Show(StringQuestion(INTERACTIVE, 0, 9), Field(u"abc", 9));
    String told;
    Driver.OnCallback = [&](const FakeFormDriver::Call& call) {
        // The driver gets a string id, not characters, so the text is looked up while the call is
        // running.
        told = HiiText(Handle, *static_cast<EFI_STRING_ID*>(call.Value));
        return EFI_SUCCESS;
    };
    // This point is at the left end of the field, so the x lands before abc.
    EXPECT_EQ(host::SendPointer(*Row, {484, 220}, POINTER_EVENT_CLICK), EFI_SUCCESS);
    Ignore(Type(u"x"));
    // The click is not handled, yet it ends the edit: the changed text is stored and reported.
    EXPECT_EQ(host::SendPointer(*Row, {100, 400}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_EQ(told, u"xabc");
}

TEST_F(Strings, ALongTextFollowsTheCaretAndAMaskedOneIsNeverTraced) {
    const String text = u"0123456789abcdefghijklmnopqrstuvwxyz";
    Show(StringQuestion(QUESTION, 0, 40), Field(text, 40));
    EXPECT_TRUE(ShownValue().ends_with("xyz"));
    // Left opens an edit first, because Home outside one belongs to the page.
    Ignore(Press({SCAN_LEFT, SCAN_HOME}));
    EXPECT_TRUE(ShownValue().starts_with("012"));
    Row->SetFocus(false);
    EXPECT_TRUE(ShownValue().starts_with("012") && ShownValue().ends_with("..."));
    Row->SetFocus(true);
    Ignore(Press({SCAN_END}));
    EXPECT_TRUE(ShownValue().ends_with("xyz"));
    // After Enter the next character starts anew, so ab replaces the long text instead of
    // extending it.
    Ignore(Type(u"\r"
                "ab"));
    EXPECT_EQ(ShownValue(), "ab");

    // More narrow characters than the field has columns of the console's width.
    Show(StringQuestion(QUESTION, 0, 40), Field(u"50:54:0:FF:FE:12:34:56", 40));
    EXPECT_EQ(ShownValue(), "50:54:0:FF:FE:12:34:56");

    Show(StringQuestion(QUESTION, 0, 40), Field(text, 40), {u"\x1b{s1#Secret"});
    // The prompt must be the only text drawn: the masked field leaves no characters in the log.
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Secret"});
}

TEST_F(Strings, ABareFieldNeedsNoQuestion) {
    StartScreen();
    StringControl field;
    ASSERT_EQ(field.InitializeField(64), EFI_SUCCESS);
    field.SetArea({100, 100, 532, 31});
    field.UseImage = false;
    field.SetText(u"A.BIN");
    field.SetFocus(true);
    String entered;
    field.SetCallback([&](StringView text) { entered = text; });
    // Without a page around it the field takes Home itself, so B is inserted in front and does not
    // replace the name.
    for (const host::Key& key : std::vector<host::Key>{SCAN_HOME, u'B', u'\r'}) {
        EXPECT_EQ(host::SendKey(field, key), EFI_SUCCESS);
        EXPECT_EQ(host::DrawAndFlush(field), EFI_SUCCESS);
    }
    EXPECT_EQ(entered, u"BA.BIN");
    // The point lies near the right end of the field, clear of the short text, and shows its plain
    // background.
    EXPECT_EQ(Machine.Display.At(620, 115), 0xE6E6E6);
}

using InputBox = host::ScreenTest;

TEST_F(InputBox, EnterTakesTheTextAndEscLeavesItAndTheScreenAsTheyWere) {
    for (const Size screen : {host::STANDARD_SCREEN, host::WIDE_SCREEN}) {
        StartScreen(screen);
        const auto before = ScreenPixels();
        String text = u"far too long a start";
        // Nine digits for a limit of eight: the ninth is dropped, and the first replaces the
        // overlong starting text.
        Machine.Keyboard.Type(u"123456789");
        Snapshot("input-box");
        Machine.Keyboard.Type(u"\r");
        EXPECT_EQ(RunTextInputBox(DialogLook::Advanced, STR_CREATE_NEW_PASSWORD, 8, false, text), EFI_SUCCESS);
        EXPECT_EQ(text, u"12345678");

        Machine.Keyboard.Type({u'x', SCAN_ESC});
        // Esc returns EFI_UNSUPPORTED and leaves the caller's string untouched.
        EXPECT_EQ(RunTextInputBox(DialogLook::Advanced, STR_CREATE_NEW_PASSWORD, 8, false, text), EFI_UNSUPPORTED);
        EXPECT_EQ(text, u"12345678");

        // The tab is not taken into the text, so ab remains.
        Machine.Keyboard.Type(u"a\tb");
        Snapshot("input-box-masked");
        Machine.Keyboard.Type(u"\r");
        EXPECT_EQ(RunTextInputBox(DialogLook::Advanced, STR_CREATE_NEW_PASSWORD, 8, true, text), EFI_SUCCESS);
        EXPECT_EQ(text, u"ab");
        EXPECT_TRUE(ScreenPixels() == before);
    }
}

TEST_F(InputBox, ATextWiderThanTheScreenWrapsAndIsEditedWhereItIsClicked) {
    StartScreen();
    const String start(250, u'w');
    String text = start;
    // Queued like the keys; it puts the caret inside the wrapped text, so the character that
    // follows is inserted there.
    Click({42, 385});
    Machine.Keyboard.Type(u"!");
    Snapshot("input-box-wrapped");
    Machine.Keyboard.Type(u"\r");
    EXPECT_EQ(RunTextInputBox(DialogLook::Advanced, STR_CREATE_NEW_PASSWORD, 255, false, text), EFI_SUCCESS);
    // 250 characters and the inserted one; had typing replaced the text, the size would be 1.
    EXPECT_EQ(text.size(), 251);
    EXPECT_TRUE(text.find(u'!') > 50 && text.find(u'!') < 125) << text.find(u'!');
}

TEST_F(InputBox, ALineEndsAtACarriageReturnALineFeedOrBoth) {
    StartScreen();
    // Holds each of the three line endings once.
    String text = u"one\rtwo\r\nthree\nfour";
    Machine.Keyboard.Type(u"\r");
    EXPECT_EQ(RunTextInputBox(DialogLook::Advanced, STR_CREATE_NEW_PASSWORD, 255, false, text), EFI_SUCCESS);
    for (const std::string_view line : {"one", "two", "three", "four"}) {
        EXPECT_TRUE(Machine.Log.Drew(line)) << line;
    }
}

class Passwords : public QuestionFixture {
protected:
    void ShowPassword(const Question& question = QUESTION) {
        // The two operands are the shortest and longest length, 3 and 16 characters.
        Show(Ask(IfrOp::Password, question, UINT16{3}, UINT16{16}));
    }

    void ShowSetupPassword(StringView stored = {}) {
        ShowPassword();
        // Points the finished row at the setup passwords, whose block is filled by hand: 33
        // characters, of which the tests read the first 16 as 32 bytes.
        Row->ControlInfo.VariableIndex = VAR_INDEX_PASSWORDS;
        ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_PASSWORDS, Field(stored, 33)), EFI_SUCCESS);
    }

    // Runs the dialog; true if it drew the text.
    bool Answer(StringView keys, std::string_view text) {
        Machine.Log.Clear();
        Machine.Keyboard.Type(keys);
        EXPECT_EQ(Type(u"\r"), EFI_SUCCESS);
        return Machine.Log.Drew(text);
    }
};

TEST_F(Passwords, ASetupPasswordIgnoresCaseIsStoredEncodedAndCanBeCleared) {
    ShowSetupPassword();
    // The first Enter submits a text below the minimum of 3, and the second closes the message.
    EXPECT_TRUE(Answer(u"ab\r\r", "Invalid Input Range"));
    EXPECT_TRUE(Answer(u"abc\rabd\r\r", "Invalid Password"));
    EXPECT_EQ(Cached(32), Field(u"", 16));

    // With nothing stored the dialog asks for a new password straight away, and the repeat may
    // differ in case.
    EXPECT_FALSE(Answer(u"abc\rABC\r", "Enter Current Password"));
    const Code stored = Cached(32);
    EXPECT_NE(stored, Field(u"", 16));
    EXPECT_NE(stored, Field(u"ABC", 16));
    // A wrong or an empty current password must not lead on to the choice of a new one.
    EXPECT_FALSE(Answer(u"abd\r\r", "Create New Password"));
    EXPECT_FALSE(Answer(u"\r\r", "Create New Password"));
    EXPECT_EQ(Cached(32), stored);

    // After the correct current password, an empty new one that is confirmed empty clears the
    // field to zeros.
    EXPECT_TRUE(Answer(u"aBc\r\r\r", "Confirm New Password"));
    EXPECT_EQ(Cached(32), Field(u"", 16));

    // A password stored unencoded is accepted as the current one as well.
    ShowSetupPassword(u"PLAIN");
    EXPECT_TRUE(Answer(u"plain\r\r\r", "Confirm New Password"));
}

TEST_F(Passwords, ADriversPasswordKeepsItsCaseAndAReadOnlyOneAsksNothing) {
    ShowPassword(INTERACTIVE);
    String told;
    Driver.OnCallback = [&](const FakeFormDriver::Call& call) {
        told = HiiText(Handle, *static_cast<EFI_STRING_ID*>(call.Value));
        return EFI_SUCCESS;
    };
    EXPECT_FALSE(Answer(u"aBc\raBc\r", "Invalid Password"));
    // The driver receives the letters as typed, not folded to one case.
    EXPECT_EQ(told, u"aBc");
    EXPECT_TRUE(Answer(u"ABC\r\r", "Invalid Password"));

    ShowPassword(READ_ONLY);
    EXPECT_EQ(Type(u"\r"), EFI_UNSUPPORTED);
}

// Too long to fit inside a string object.
constexpr StringView SECRET = u"7391#8246%5017";
// Number of freed blocks that still held SECRET.
int gFreedCopies = 0;

// Runs for each block about to be freed and scans all of it, including room that a container no
// longer uses, which the address checks could otherwise report.
[[clang::no_sanitize("address")]] void CountCopyIn(const volatile void* block) {
    const auto* characters = static_cast<const volatile CHAR16*>(block);
    const UINTN count = __sanitizer_get_allocated_size(block) / sizeof(CHAR16);
    for (UINTN index = 0, matched = 0; index < count && matched < SECRET.size(); ++index) {
        // Counts how many characters in a row have matched, starting over at a mismatch; a full
        // match ends the loop, so a block counts once.
        matched = characters[index] == SECRET[matched] ? matched + 1 : 0;
        gFreedCopies += matched == SECRET.size() ? 1 : 0;
    }
}

TEST_F(Passwords, NoFreedMemoryHoldsWhatWasTyped) {
    ShowSetupPassword();
    // Entries one and two set the password, three answers for the current one, four gives the new
    // one, and five is dropped by Esc at the confirmation. SECRET has no letters, so folding the
    // case cannot hide a copy.
    for (int entry = 0; entry < 5; ++entry) {
        Machine.Keyboard.Type(SECRET);
        Machine.Keyboard.Type({entry < 4 ? host::Key{u'\r'} : host::Key{SCAN_ESC}});
    }
    // Installed after the set-up, so that only memory freed by the dialogs and the row is counted.
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) {}, CountCopyIn);
    Ignore(Type(u"\r\r"));
    // Frees the row's own buffers while the hook is watching.
    Row.reset();
    EXPECT_TRUE(Machine.Log.Drew("Enter Current Password"));
    EXPECT_FALSE(Machine.Log.Contains("7391"));
    EXPECT_EQ(gFreedCopies, 0);

    // Proves that the hook works: this copy is freed at once without being wiped, and must be
    // found.
    Ignore(Buffer<CHAR16>::CopyOf(SECRET));
    EXPECT_EQ(gFreedCopies, 1);
}

} // namespace
