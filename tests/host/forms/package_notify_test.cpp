/*
 * Publishes, updates and removes form sets in the host firmware and checks how the built form
 * database follows. Outside a callback such changes only collect until ProcessPackageNotifications
 * applies them; inside a CallbackContext they take effect at once. The tests therefore follow one
 * order: publish, build, change, process, then look at pages, cached values and variables. Two
 * more tests hand a fake screen to the notification and refresh services and take it away again.
 */
#include "forms/callback_context.h"
#include "forms/conditions.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/package_notify.h"
#include "forms/refresh_events.h"
#include "forms/variable_cache.h"
#include "tests/host/forms/database_fixture.h"
#include "tests/host/support/fake_form_screen.h"
#include "uefi/event.h"

namespace {

using namespace ifr;
using FormChanges = DatabaseFixture;

// Store 1 is a two-byte variable and store 2 holds named values, so the forms given here refer to
// them by these numbers.
template <typename... Forms>
Code FormSetOf(const Forms&... forms) {
    return FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 2), NameValueStore(2, STORE), forms...);
}

TEST_F(FormChanges, AnUpdateKeepsPagesVariablesAndEdits) {
    // Questions 2 and 3 lie in the name-value store, where the offset is the string id of the
    // value's name: 1 is First and 2 is Second.
    const Code first = Form(1, Numeric({.Id = 1, .Store = 1}), Numeric({.Id = 2, .Store = 2, .Offset = 1}),
                            Numeric({.Id = 3, .Store = 2, .Offset = 2}), Ref({.Id = 4}, 3));
    Store(u"Values", {1, 2});
    const EFI_HII_HANDLE handle = Publish(FormSetOf(first, Form(2), Form(3)), {u"First", u"Second"});
    Publish(FormSet(OTHER_FORM_SET, Form(1)));
    Build();
    Set(1, 9);
    const UINT32 variables = Forms().VariableCount();

    // Replaced by the next update before anything is processed, so form 9 must never become a
    // page.
    Update(handle, FormSetOf(first, Form(9)));
    Update(handle, FormSetOf(first, Form(4), Form(3, Numeric({.Id = 5, .Store = 1, .Offset = 1}))));
    EXPECT_NE(Page(2).HiiHandle, nullptr) << "outside a callback a change waits";
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    EXPECT_EQ(ProcessPackageNotifications(), EFI_NOT_FOUND);

    std::vector<int> formIds;
    for (const PageRecord& page : Forms().Pages) {
        formIds.push_back(page.HiiHandle != nullptr ? page.FormId : -1);
    }
    // Pages keep their index: 0 is the root, form 2 leaves a gap at index 2, the other form set's
    // form 1 stays at 4, and the new form 4 is appended at 5. That is why the link of question 4
    // still leads to page 3.
    EXPECT_EQ(formIds, (std::vector{0, 1, -1, 3, 1, 4}));
    EXPECT_EQ(QuestionRecord(4).RefTargetPage, 3);
    // Question 5 is new but lies in the variable that question 1 edited, so it shows the edit 9
    // beside the stored 2.
    EXPECT_EQ(CachedValue(5), (Code{9, 2}));
    EXPECT_EQ(Forms().VariableCount(), variables);
    EXPECT_EQ(DynamicPageCount(), 2U);
}

TEST_F(FormChanges, AQuestionWithoutStorageThatAnUpdateBringsTakesItsDriversValue) {
    // As in a list whose rows take their ids from their places: after the first row is removed, the second is first.
    const auto rows = [](UINT16 firstPrompt) {
        return FormSet(FORM_SET, Form(1, Checkbox({.Id = 1, .Prompt = firstPrompt}, IFR_CHECKBOX_DEFAULT),
                                      Checkbox({.Id = 2, .Prompt = 7})));
    };
    const EFI_HII_HANDLE handle = Publish(rows(5));
    Build();
    ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
    Set(1, 0);
    Set(2, 1);

    Update(handle, rows(6));
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    // The prompt of question 1 went from 5 to 6, so the user's 0 belonged to another row and the
    // driver's default 1 counts. Question 2 kept its prompt and with it the user's 1.
    EXPECT_EQ(CachedValue(1), Code{1});
    EXPECT_EQ(CachedValue(2), Code{1});
}

TEST_F(FormChanges, OnlyTheFinalStateOfAHandleCounts) {
    const EFI_HII_HANDLE removed =
        Publish(FormSet(FORM_SET, VarStore(1, STORE, "Routed", 1), Form(1, Numeric({.Id = 1, .Store = 1}))));
    const EFI_HII_HANDLE spoiled = Publish(FormSet(FORM_SET, Form(1)));
    Build();
    // Taken now, because the question can't be looked up once its page is gone.
    const UINT32 variable = QuestionRecord(1).VariableIndex;

    const EFI_HII_HANDLE passing = Publish(FormSet(OTHER_FORM_SET, Form(7)));
    const EFI_HII_HANDLE added = Publish(FormSet(OTHER_FORM_SET, Form(8)));
    Remove(passing);
    Remove(removed);
    Update(added, FormSet(OTHER_FORM_SET, Form(9)));
    // An opcode of length 0, shorter than its own two-byte header, makes the whole package
    // unreadable, and its old page goes.
    Update(spoiled, FormSet(FORM_SET, Form(1, Code{0x03, 0x00})));
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);

    // The root, the two emptied pages and form 9. The form set that came and went before
    // processing left no page.
    ASSERT_EQ(Forms().PageCount(), 4U);
    EXPECT_EQ(Page(1).HiiHandle, nullptr);
    EXPECT_EQ(Page(2).HiiHandle, nullptr);
    EXPECT_EQ(Page(3).FormId, 9);
    EXPECT_EQ(DynamicPageCount(), 1U);
    EXPECT_TRUE(Forms().Variables[variable].Orphaned);

    // With the database freed, a removal must no longer mark the forms as changed.
    FreeFormDatabase();
    Remove(added);
    EXPECT_FALSE(gFormsChanged);
}

TEST_F(FormChanges, ACallbackMayRemoveTheFormsOfItsOwnCaller) {
    const EFI_HII_HANDLE handle =
        Publish(FormSetOf(Form(1, GrayOutIf(Op(IfrOp::True), Checkbox({.Id = 1, .Prompt = 5})))));
    Build();
    // A copy, as code that is running a callback would hold it. Its opcode and its conditions must
    // stay readable after the page that it came from is removed.
    const ControlRecord caller = QuestionRecord(1);
    {
        const CallbackContext inside{handle, NO_VARIABLE};
        Update(handle, FormSetOf(Form(1, Subtitle(1), Subtitle(2))));
        EXPECT_EQ(Page(1).Controls.size(), 2U) << "inside a callback a change is applied at once";
        Remove(handle);
    }
    FinishFormSetChange();
    EXPECT_FALSE(gFormsChanged);
    EXPECT_EQ(DynamicPageCount(), 0U);
    EXPECT_EQ(caller.Opcode.Get(IFR_PROMPT), 5);
    EXPECT_EQ(GetControlCondition(caller), COND_GRAYED_OUT);
}

TEST_F(FormChanges, TheScreenOfTheStayRebuildsTheChangedFormSetsPages) {
    const EFI_HII_HANDLE handle = Publish(FormSetOf(Form(1)));
    Build();
    FakeFormScreen screen;
    ServePackageNotifications(&screen);
    Update(handle, FormSetOf(Form(1), Form(2)));
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    // One entry, for the changed handle. Once the screen is withdrawn, the next update must add no
    // other.
    EXPECT_EQ(screen.Rebuilt, (std::vector{handle}));

    ServePackageNotifications(nullptr);
    Update(handle, FormSetOf(Form(1)));
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    EXPECT_EQ(screen.Rebuilt.size(), 1U);
}

TEST_F(FormChanges, ARefreshGroupReloadsItsQuestionUntilTheFormsAreRemoved) {
    constexpr EFI_GUID GROUP = OTHER_FORM_SET;
    Store(u"Values", {1, 1});
    const EFI_HII_HANDLE handle =
        Publish(FormSetOf(Form(1, Scope(Numeric({.Id = 1, .Store = 1}), Op(IfrOp::RefreshId, GROUP)))));
    Build();
    const UINT32 variable = QuestionRecord(1).VariableIndex;
    Store(u"Values", {2, 2});
    EXPECT_EQ(SignalEventGroup(GROUP), EFI_SUCCESS);
    // The question covers only the first byte, so the second keeps 1 although storage now holds 2.
    EXPECT_EQ(CachedValue(1), (Code{2, 1}));

    // The screen of a stay in setup redraws the page that it shows, and only for that stay.
    FakeFormScreen screen;
    ServeRefreshEvents(&screen);
    EXPECT_EQ(SignalEventGroup(GROUP), EFI_SUCCESS);
    EXPECT_EQ(screen.Redraws, 1);
    ServeRefreshEvents(nullptr);
    EXPECT_EQ(SignalEventGroup(GROUP), EFI_SUCCESS);
    EXPECT_EQ(screen.Redraws, 1);

    Remove(handle);
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    Store(u"Values", {3, 3});
    EXPECT_EQ(SignalEventGroup(GROUP), EFI_SUCCESS);
    // Still the value of the first reload: with the form set gone, the signal must not fetch the
    // stored 3.
    EXPECT_EQ(gCurrentValues.Value(variable)[0], 2);
}

} // namespace
