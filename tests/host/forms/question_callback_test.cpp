/*
 * Runs questions against a fake form driver and checks what the driver is told, in which order,
 * and what its answers do to the cached values. A change sends CHANGING before the new value is in
 * the cache and CHANGED after it, while other actions retrieve values, ask for defaults or
 * announce that a form opens or closes. Each test enters a form set, sets the driver's OnCallback
 * and then triggers an action. Further tests cover the browser's data services, which lend cached
 * values during a callback, as well as refreshes, action strings and option lists.
 */
#include "core/browser_data.h"
#include "core/encode_password.h"
#include "core/hii_strings.h"
#include "forms/browser_callback.h"
#include "forms/callback_context.h"
#include "forms/config_routing.h"
#include "forms/question_callback.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "tests/host/forms/store_fixture.h"
#include "tools/profiles/profile_values.h"

namespace {

using namespace ifr;
using Actions = std::vector<EFI_BROWSER_ACTION>;
using Call = FakeFormDriver::Call;

constexpr UINT8 INTERACTIVE = IFR_QUESTION_CALLBACK;

// Adds shortcuts to the store fixture for changing a question as a user would, for calling the
// browser's update service and for reading a text that a driver is passed.
class QuestionCallbacks : public StoreFixture {
protected:
    EFI_STATUS Change(UINT16 id, UINT64 value) {
        // The new value is handed over as a function, so that ChangeQuestionValue can ask the
        // driver first and store the value only if it agrees.
        return ChangeQuestionValue(&Screen, QuestionRecord(id), [&] { Set(id, value); });
    }

    // Takes the text by value because the service wants a writable buffer. The size is in bytes
    // and includes the terminator.
    static EFI_STATUS UpdateBrowser(String config) {
        UINTN size = (config.size() + 1) * sizeof(CHAR16);
        return BrowserCallback(nullptr, &size, config.data(), false, &STORE, u"Block");
    }

    // For a text the driver gets a string id, not characters, so the text has to be looked up in
    // the form set's own strings.
    String PassedText(const Call& call) const { return HiiText(Handle, *static_cast<EFI_STRING_ID*>(call.Value)); }
    host::StringTable& Strings() { return *Machine.Hii.Strings(Handle); }
};

// This formset's driver has no variable in a profile, which holds none of the board's here either: a change would tell
// it of values that are not its own, and many drivers take a change as an order to save, reset or discard.
TEST_F(QuestionCallbacks, ARestoredProfileIsNotToldToADriverWithNothingInIt) {
    Enter(Form(1, Scope(Numeric({1, BLOCK, 0, INTERACTIVE}), Default(0, 20))));
    bool heard = false;
    Driver.OnCallback = [&](const Call& call) {
        heard = heard || call.Action == EFI_BROWSER_ACTION_CHANGED;
        return EFI_SUCCESS;
    };
    ASSERT_EQ(RestoreProfileBlob({}), EFI_SUCCESS);
    EXPECT_FALSE(heard);
}

// The driver adds 1 to the passed value in each call. With success the 40 becomes 41, and the
// second addition, during CHANGED, is not kept. With EFI_UNSUPPORTED the addition is dropped, but
// the change goes on with 40. A refusal keeps the old 1, and no CHANGED follows.
TEST_F(QuestionCallbacks, TheDriverDecidesOnAChangeWithTheOldValueInTheCache) {
    Enter(Form(1, Numeric({1, BLOCK, 0, INTERACTIVE})));
    const struct {
        EFI_STATUS Answer, Result;
        UINT8 Kept;
        Actions Sent;
    } cases[] = {{EFI_SUCCESS, EFI_SUCCESS, 41, {0, 1}},
                 {EFI_UNSUPPORTED, EFI_SUCCESS, 40, {0, 1}},
                 {EFI_ACCESS_DENIED, EFI_ACCESS_DENIED, 1, {0}}};
    for (const auto& test : cases) {
        Set(1, 1);
        Driver.Actions.clear();
        Driver.OnCallback = [&](const Call& call) {
            EXPECT_EQ(CachedValue(1)[0], call.Action == EFI_BROWSER_ACTION_CHANGING ? 1 : test.Kept);
            ++*static_cast<UINT64*>(call.Value);
            return test.Answer;
        };
        EXPECT_EQ(Change(1, 40), test.Result);
        EXPECT_EQ(CachedValue(1), (Code{test.Kept, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(Driver.Actions, test.Sent);
    }
}

// Drivers may read the passed value as 64 bits, so the bytes above a shorter value must be zero:
// the two bytes 1 and 2 arrive as 0x0201, and the list's four bytes from offset 4 as 0x08070605.
// Question 6 has no callback flag and must send nothing.
TEST_F(QuestionCallbacks, EachKindOfQuestionSendsItsTypeAndValue) {
    Enter(Form(1, OneOf<UINT16>({1, BLOCK, 0, INTERACTIVE}, Option(0, 0)), Checkbox({2, BLOCK, 2, INTERACTIVE}),
               Ask(IfrOp::Action, {3, 0, 0, INTERACTIVE}, UINT16{0x1234}), Ref({4, 0, 0, INTERACTIVE}, 1),
               OrderedList({5, BLOCK, 4, INTERACTIVE}, 2, Option<UINT16>(0, 1)), Numeric({6, BLOCK})));
    std::vector<std::pair<int, UINT64>> sent;
    Driver.OnCallback = [&](const Call& call) {
        // All ones stand for a null pointer, which no expected entry has.
        sent.emplace_back(call.Type, call.Value != nullptr ? *static_cast<UINT64*>(call.Value) : ~0ULL);
        return EFI_UNSUPPORTED;
    };
    RetrieveAllQuestions(&Screen, EFI_BROWSER_ACTION_RETRIEVE);
    EXPECT_EQ(sent, (decltype(sent){{1, 0x0201}, {4, 3}, {8, 0x1234}, {12, 0}, {11, 0x08070605}}));

    // Drivers refuse a form's opening without a value.
    const auto retrieved = std::exchange(sent, {});
    // The exchange above emptied the list, so it now holds the calls of the form's opening alone.
    RetrieveAllQuestions(&Screen, EFI_BROWSER_ACTION_FORM_OPEN);
    EXPECT_EQ(sent, retrieved);
    // A callback run directly hands back the driver's own status, whereas a change treats
    // EFI_UNSUPPORTED as consent.
    EXPECT_EQ(RunQuestionCallback(&Screen, QuestionRecord(1), EFI_BROWSER_ACTION_CHANGING), EFI_UNSUPPORTED);
}

// The question holds three characters, six bytes. Five turns each append a b, but the text is cut
// to abb, and the two 9s behind it must survive.
TEST_F(QuestionCallbacks, ATextTravelsInOneStringThatIsUsedAgain) {
    Driver.Block = {'a', 0, 0, 0, 0, 0, 9, 9};
    Enter(Form(1, StringQuestion({1, BLOCK, 0, INTERACTIVE}, 0, 3)));
    Driver.OnCallback = [&](const Call& call) {
        SetStringAllLanguages(Handle, *static_cast<EFI_STRING_ID*>(call.Value), PassedText(call) + u'b');
        return EFI_SUCCESS;
    };
    for (int turn = 0; turn < 5; ++turn) {
        RetrieveAllQuestions(&Screen, EFI_BROWSER_ACTION_RETRIEVE);
    }
    EXPECT_EQ(CachedValue(1), (Code{'a', 0, 'b', 0, 'b', 0, 9, 9}));
    // Five turns, yet only one id beyond LABEL: the string that carries the text is taken again
    // instead of a new one for each call.
    EXPECT_EQ(Strings().HighestId(), LABEL + 1);
}

TEST_F(QuestionCallbacks, ATypedPasswordIsEncodedOnceAndLeftInNoString) {
    Store(u"Passwords", Code(65));
    Enter(Form(1, Password({1, PASSWORDS, 0, INTERACTIVE}, 16)));
    std::array<CHAR16, 16> encoded{u"secret"};
    EncodePassword(encoded);
    // Sixteen encoded characters take 32 bytes; the other 33 bytes of the 65 stay zero.
    const Code expected = Join(encoded, Code(33));
    std::vector<String> seen;
    Driver.OnCallback = [&](const Call& call) {
        seen.push_back(PassedText(call));
        return EFI_SUCCESS;
    };

    // The storing function is empty because the text comes in as TypedPassword. The driver sees it
    // in clear twice, for CHANGING and CHANGED, while the cache gets only the encoded form.
    ASSERT_EQ(ChangeQuestionValue(&Screen, QuestionRecord(1), [] {}, {.TypedPassword = u"secret"}), EFI_SUCCESS);
    EXPECT_EQ(seen, std::vector<String>(2, u"secret"));
    EXPECT_EQ(CachedValue(1), expected);
    // The string that carried the password must have been overwritten or dropped by now, since it
    // would otherwise stay readable in the form set's strings.
    for (const auto& [id, text] : Strings().Languages.front().Strings) {
        EXPECT_NE(text, u"secret");
    }

    // A later retrieval passes no clear text, and the value must not be encoded a second time.
    RetrieveAllQuestions(&Screen, EFI_BROWSER_ACTION_RETRIEVE);
    EXPECT_NE(seen.back(), u"secret");
    EXPECT_EQ(CachedValue(1), expected);
}

TEST_F(QuestionCallbacks, ADriverMayReplaceOrRemoveItsFormsFromInsideACallback) {
    Enter(Form(1, Numeric({1, BLOCK, 0, INTERACTIVE}), StringQuestion({2, BLOCK, 2, INTERACTIVE}, 0, 2)));
    Driver.OnCallback = [&](const Call&) {
        // The new form lists the questions in the opposite order behind a subtitle, so a position
        // or reference remembered from before the callback would hit the wrong control. The 77
        // must still reach question 1.
        Update(Handle, FormSetOf(Form(1, Subtitle(1), StringQuestion({2, BLOCK, 2, INTERACTIVE}, 0, 2),
                                      Numeric({1, BLOCK, 0, INTERACTIVE}))));
        return EFI_SUCCESS;
    };
    EXPECT_EQ(Change(1, 77), EFI_SUCCESS);
    EXPECT_EQ(CachedValue(1)[0], 77);
    // Walks all questions while each callback replaces the form that is being walked.
    LoadDefaults(&Screen, gStdDefaultValues, nullptr);

    Driver.OnCallback = [&](const Call&) {
        // The first callback takes away the form set whose second question is still to come. The
        // walk has to end cleanly and reset both callback flags.
        Remove(Handle);
        return EFI_SUCCESS;
    };
    RetrieveAllQuestions(&Screen, EFI_BROWSER_ACTION_RETRIEVE);
    EXPECT_EQ(Page(1).HiiHandle, nullptr);
    EXPECT_FALSE(gInsideConfigAccessCallback || gBrowserCallbackAllowed);
}

TEST_F(QuestionCallbacks, CallbacksNestToAnyDepthEachInItsOwnContext) {
    Enter(Form(1, Numeric({1, BLOCK, 0, INTERACTIVE}), Numeric({2, PLAIN, 0, INTERACTIVE})));
    int depth = 0;
    Driver.OnCallback = [&](const Call& call) {
        if (++depth < 20) {
            // 3 minus the id swaps 1 and 2, so the calls alternate between the two questions until
            // the twentieth ends the descent.
            Ignore(RunQuestionCallback(&Screen, QuestionRecord(3 - call.QuestionId), EFI_BROWSER_ACTION_RETRIEVE));
        }
        UINTN size = 0;
        // Asked after the nested call has returned, so the answer shows whether this call's own
        // context is back: question 1 lies in the driver's block and gets a size error, question 2
        // in an EFI variable, which can't be lent this way.
        EXPECT_EQ(BrowserCallback(nullptr, &size, nullptr, true, nullptr, nullptr),
                  call.QuestionId == 1 ? EFI_BUFFER_TOO_SMALL : EFI_INVALID_PARAMETER);
        return EFI_SUCCESS;
    };
    EXPECT_EQ(Change(1, 9), EFI_SUCCESS);
    EXPECT_EQ(CachedValue(1)[0], 9);
    EXPECT_EQ(CallbackContext::Current(), nullptr);
}

TEST_F(QuestionCallbacks, ActionRequestsAreCarriedOutOnlyWhileAScreenRuns) {
    Enter(Form(1, Numeric({1, BLOCK, 0, INTERACTIVE}), Numeric({2, BLOCK, 1})));
    // Starts each case with a fresh screen and lets the driver make its request for one action
    // only. The callback copies both parameters, as it outlives this call.
    const auto request = [&](EFI_BROWSER_ACTION when, EFI_BROWSER_ACTION_REQUEST what) {
        Screen = {};
        Driver.OnCallback = [=](const Call& call) {
            call.Request = call.Action == when ? what : EFI_BROWSER_ACTION_REQUEST_NONE;
            return EFI_SUCCESS;
        };
    };
    request(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT);
    Set(2, 50);
    ASSERT_EQ(Change(1, 50), EFI_SUCCESS);
    // The discard also drops the edit of question 2, which is on the same form, and the value just
    // being changed.
    EXPECT_EQ(CachedValue(1), Driver.Block);
    EXPECT_TRUE(Screen.LeftPage);

    request(EFI_BROWSER_ACTION_CHANGED, EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
    ASSERT_EQ(Change(1, 60), EFI_SUCCESS);
    EXPECT_EQ(Driver.Block[0], 60);

    request(EFI_BROWSER_ACTION_CHANGED, EFI_BROWSER_ACTION_REQUEST_RESET);
    ASSERT_EQ(Change(1, 70), EFI_SUCCESS);
    EXPECT_TRUE(Screen.ExitRequested && gResetOnExit);

    // Without a screen, no request is carried out.
    for (EFI_BROWSER_ACTION_REQUEST what = 1; what <= 7; ++what) {
        request(EFI_BROWSER_ACTION_FORM_CLOSE, what);
        RetrieveAllQuestions(nullptr, EFI_BROWSER_ACTION_FORM_CLOSE);
    }
    EXPECT_EQ(Driver.Block[0], 60);
    EXPECT_EQ(CachedValue(1)[0], 70);
}

// Question 1 takes the driver's 21. The driver declines for question 2, so the form's 30 is used
// and announced with actions 0 and 1. Question 3 has no default at all: the driver is asked with
// 0x1000 and told nothing further.
TEST_F(QuestionCallbacks, ADriverSetsItsOwnDefaultOrIsToldOfTheBrowsers) {
    Enter(Form(1, Scope(Numeric({1, BLOCK, 0, INTERACTIVE}), Default(0, 20)),
               Scope(Numeric({2, BLOCK, 1, INTERACTIVE}), Default(0, 30)),
               StringQuestion({3, BLOCK, 4, INTERACTIVE}, 0, 2)));
    Driver.OnCallback = [](const Call& call) {
        *static_cast<UINT8*>(call.Value) = 21;
        return call.QuestionId == 1 ? EFI_SUCCESS : EFI_UNSUPPORTED;
    };
    LoadDefaults(&Screen, gStdDefaultValues, nullptr);
    EXPECT_EQ(CachedValue(1), (Code{21, 30, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Driver.Actions, (Actions{0x1000, 0x1000, 0, 1, 0x1000}));
}

TEST_F(QuestionCallbacks, BrowserDataIsLentOnlyInsideCallbacksAndOnlyFromTheCache) {
    Enter(Form(1, Numeric({1, BLOCK, 0, INTERACTIVE})));
    Code value(8);
    // No callback is running and no access object exists yet, so the data is refused.
    EXPECT_EQ(GetBrowserData(value, STORE, u"Block"), EFI_UNSUPPORTED);

    Driver.OnCallback = [&](const Call&) {
        EXPECT_EQ(GetBrowserData(value, STORE, u"Block"), EFI_SUCCESS);
        value[7] = 0xEE;
        return SetBrowserData(value, STORE, u"Block");
    };
    // The driver writes back the whole block with 0xEE at its end, and the change then sets only
    // its own byte. Neither step routes anything to storage.
    ASSERT_EQ(Change(1, 9), EFI_SUCCESS);
    EXPECT_EQ(CachedValue(1), (Code{9, 2, 3, 4, 5, 6, 7, 0xEE}));
    EXPECT_TRUE(Driver.Routed.empty());

    // Opens the access without a callback for as long as the object lives. There is then no
    // question whose variable could be meant, so the call without a name finds nothing.
    const BrowserDataAccess access;
    EXPECT_EQ(GetBrowserData(value, STORE, u"Other"), EFI_NOT_FOUND);
    UINTN size = 0;
    EXPECT_EQ(BrowserCallback(nullptr, &size, nullptr, true, nullptr, nullptr), EFI_NOT_FOUND);
    // Withdraws writing alone; reading goes on.
    gBrowserDataWritable = false;
    EXPECT_EQ(GetBrowserData(value, STORE, u"Block"), EFI_SUCCESS);
    EXPECT_EQ(SetBrowserData(value, STORE, u"Block"), EFI_UNSUPPORTED);
}

TEST_F(QuestionCallbacks, AnUpdateAppliesEachBlockAtItsOffsetOrNoneAtAll) {
    Enter(Form(1, Numeric({1, BLOCK})));
    const BrowserDataAccess access;
    // VALUE is a number written highest digit first: a in two bytes gives 0A 00, and ff0b in one
    // byte keeps only 0B.
    EXPECT_EQ(UpdateBrowser(u"OFFSET=1&WIDTH=2&VALUE=a&OFFSET=7&WIDTH=1&VALUE=ff0b"), EFI_SUCCESS);
    // The second block would reach byte 8 of an 8-byte value. The first one fits, but byte 0 must
    // stay 1, because nothing is applied unless all blocks are valid.
    EXPECT_EQ(UpdateBrowser(u"OFFSET=0&WIDTH=1&VALUE=55&OFFSET=7&WIDTH=2&VALUE=0101"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(UpdateBrowser(u"OFFSET=0&WIDTH=1"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(UpdateBrowser(u""), EFI_NOT_FOUND);
    EXPECT_EQ(CachedValue(1), (Code{1, 0x0A, 0, 4, 5, 6, 7, 0x0B}));
}

TEST_F(QuestionCallbacks, ARefreshTakesANewStoredValueOrElseAsksTheDriver) {
    Enter(Form(1, Numeric<UINT16>({1, BLOCK, 2, INTERACTIVE}), Numeric({2, BLOCK, 0})));
    // An unsaved edit elsewhere in the same block, which the refresh of question 1 must leave
    // alone.
    Set(2, 99);
    Driver.Block[3] = 0x44;
    ASSERT_EQ(LoadControlValue(&Screen, QuestionRecord(1)), EFI_SUCCESS);
    EXPECT_EQ(CachedValue(1), (Code{99, 2, 3, 0x44, 5, 6, 7, 8}));
    EXPECT_EQ(Driver.Actions, Actions{});
    // Storage has not changed since the last load, so this time the driver is asked through its
    // callback.
    ASSERT_EQ(LoadControlValue(&Screen, QuestionRecord(1)), EFI_SUCCESS);
    EXPECT_EQ(Driver.Actions, Actions{EFI_BROWSER_ACTION_RETRIEVE});
}

TEST_F(QuestionCallbacks, AnActionRoutesItsConfigurationString) {
    Enter(Form(1, Ask(IfrOp::Action, {1}, LABEL), Ask(IfrOp::Action, {2}), Numeric({3, BLOCK})));
    // The header names the store and the driver's path, so it is taken from a question that lies
    // in that block.
    const auto header = GetVariableConfigHeader(*GetVariableRecord(QuestionRecord(3).VariableIndex));
    SetStringAllLanguages(Handle, LABEL, header.value() + u"&OFFSET=1&WIDTH=1&VALUE=63");
    // An action without a configuration string succeeds and routes nothing.
    EXPECT_EQ(RouteActionConfig(QuestionRecord(2)), EFI_SUCCESS);
    EXPECT_TRUE(Driver.Routed.empty());
    EXPECT_EQ(RouteActionConfig(QuestionRecord(1)), EFI_SUCCESS);
    EXPECT_EQ(Driver.Block[1], 0x63);
}

TEST_F(QuestionCallbacks, SuppressedOptionsAreLeftOut) {
    Enter(Form(
        1, Numeric({1, BLOCK}),
        OrderedList({2, PLAIN}, 1, SuppressIf(EqIdVal(1, 1), Option<UINT16>(7, 0x700)), Option<UINT32>(8, 0x80000))));
    // Question 1 holds 1, which hides option 7. The element size still comes out as 4, from the
    // visible 32-bit option.
    EXPECT_EQ(GetOptionList(QuestionRecord(2)).Options, (std::vector<QuestionOption>{{8, 0x80000}}));
    EXPECT_EQ(GetOrderedListElementSize(QuestionRecord(2)), 4);
    Set(1, 0);
    EXPECT_EQ(GetOptionList(QuestionRecord(2)).Options, (std::vector<QuestionOption>{{7, 0x700}, {8, 0x80000}}));
}

} // namespace
