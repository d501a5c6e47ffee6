/*
 * Publishes one-of, ordered-list, action and link questions as small forms and checks how the
 * finished row answers keys, pointer events and ticks. The cases call Show first, which builds the
 * row and loads the stored bytes, then act on Row and compare the cached variable, the last text
 * drawn or the actions the driver received. Where the boot order is tested, the row's variable
 * index is overwritten after Show, so the same control then edits gCurrentValues instead of the
 * driver's store.
 */
#include "art/questions.h"
#include "forms/order_edit.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "tests/host/questions/question_fixture.h"
#include "ui/questions/link_icons.h"

namespace {

using namespace ifr;

class Choices : public QuestionFixture {
protected:
    // The first text gets id 3, so the option ids 4 to 7 name One, an empty text, Three and Four.
    static inline const std::vector<String> TEXTS{u"Prompt", u"One", u"", u"Three", u"Four"};

    template <typename T = UINT8>
    static Code Options() {
        // Value 20 carries the empty text, and 5 stands last, so list order and numeric order
        // differ.
        return Join(Option<T>(4, 10), Option<T>(5, 20), Option<T>(6, 30), Option<T>(7, 5));
    }
};

TEST_F(Choices, SteppingWrapsAndPassesOverOptionsWithoutAText) {
    Show(OneOf(QUESTION, Options()), {10}, TEXTS);
    // From 10, plus passes over 20 to 30, goes on to 5 and wraps to 10; minus then wraps back to
    // 5.
    for (const auto& [key, value] : {std::pair{u'+', 30}, {u'+', 5}, {u'+', 10}, {u'-', 5}}) {
        EXPECT_EQ(Press({key}), EFI_SUCCESS);
        EXPECT_EQ(CachedNumber(1), value);
    }
    // Both options use the empty text, so there is nothing to step to and Enter opens no list.
    Show(OneOf(QUESTION, Option(5, 1), Option(5, 2)), {1}, TEXTS);
    Ignore(Type(u"+\r"));
    EXPECT_EQ(CachedNumber(1), 1);
    EXPECT_FALSE(Row->PopupOpen);

    Show(Checkbox(READ_ONLY), {1});
    EXPECT_EQ(Type(u"+"), EFI_UNSUPPORTED);
    EXPECT_EQ(ShownValue(), "Enabled");
}

TEST_F(Choices, TheListStoresAndReportsOnlyAnotherChoice) {
    Show(OneOf(INTERACTIVE, Options()), {10}, TEXTS);
    // Esc drops the move to 30, and the second visit picks the 10 already stored; neither may
    // reach the driver.
    Ignore(Press({u'\r', SCAN_DOWN, SCAN_ESC, u'\r', u'\r'}));
    EXPECT_TRUE(Driver.Actions.empty());
    Ignore(Press({u'\r', SCAN_DOWN, u'\r'}));
    EXPECT_EQ(CachedNumber(1), 30);
    EXPECT_EQ(Driver.Actions.size(), 2);
    EXPECT_FALSE(Row->PopupOpen);
}

TEST_F(Choices, AValueThatNoOptionHasIsReplacedInItsWholeWidth) {
    // The stored bytes read as 0x04030201. Were only the low byte replaced, the number would be
    // 0x0403021E and not 30.
    Show(OneOf<UINT32>(QUESTION, Options<UINT32>(), Default<UINT32>(0, 30)), {1, 2, 3, 4}, TEXTS);
    EXPECT_EQ(ShownValue(), "Three");
    EXPECT_EQ(CachedNumber(4), 30);
    // 99 is no option either, so the default cannot be taken and the row settles on 5.
    Show(OneOf<UINT32>(QUESTION, Options<UINT32>(), Default<UINT32>(0, 99)), {1, 2, 3, 4}, TEXTS);
    EXPECT_EQ(ShownValue(), "Four");
    EXPECT_EQ(CachedNumber(4), 5);
}

TEST_F(Choices, AValueThatNoOptionHasIsReplacedWhenTheRowIsMadeAndNotWhenItIsDrawn) {
    Show(OneOf(QUESTION, Options(), Default(0, 30)), {1}, TEXTS);
    EXPECT_EQ(CachedNumber(1), 30);
    // As a driver's callback might leave it, after the row was made.
    ASSERT_EQ(SetQuestionNumber(Row->ControlInfo.VariableIndex, 0, 1, 2), EFI_SUCCESS);
    // Cleared here so that only the drawing below could set it again.
    gValuesChanged = false;
    EXPECT_EQ(ShownValue(), "Three");
    EXPECT_EQ(CachedNumber(1), 2);
    EXPECT_FALSE(gValuesChanged);
}

TEST_F(Choices, SteppingAPositionOfTheBootOrderMovesItsEntryAmongTheEnabledOnes) {
    Question second = QUESTION;
    // Two bytes in lies the second UINT16, so the row stands for index 1 of the order.
    second.Offset = 2;
    Show(OneOf<UINT16>(second, Options<UINT16>()), {}, TEXTS);
    Row->ControlInfo.VariableIndex = VAR_INDEX_BOOT_ORDER;
    const UINT16 off = GetBootLists().DisabledMarker(OptionList::Boot);
    const auto after = [&](const Order& order, StringView key) {
        EXPECT_EQ(gCurrentValues.Assign(VAR_INDEX_BOOT_ORDER, ElementBytes(order)), EFI_SUCCESS);
        Ignore(Type(key));
        return ParseOrder(gCurrentValues.Value(VAR_INDEX_BOOT_ORDER));
    };
    // Plus moves the entry at index 1 towards the front and minus towards the back. A disabled
    // marker neither moves nor changes places with an enabled entry.
    EXPECT_EQ(after({10, 30, 5}, u"+"), (Order{30, 10, 5}));
    EXPECT_EQ(after({10, 30, 5}, u"-"), (Order{10, 5, 30}));
    EXPECT_EQ(after({10, 30, off}, u"-"), (Order{10, 30, off}));
    EXPECT_EQ(after({10, off, off}, u"+"), (Order{10, off, off}));
}

TEST_F(Choices, AnOrderedListOpensInTheStoredOrderAndStoresItEvenAfterEsc) {
    // Read as UINT16 the bytes are 30, 5, 10, 20 and 0x0909, and the last of these matches no
    // option.
    Show(OrderedList(QUESTION, 5, Options<UINT16>()), {30, 0, 5, 0, 10, 0, 20, 0, 9, 9}, TEXTS);
    EXPECT_EQ(ShownValue(), "Three");
    // A click leaves it closed; the pointer's select event opens it as Enter does.
    EXPECT_EQ(host::SendPointer(*Row, {600, 220}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_FALSE(Row->PopupOpen);
    EXPECT_EQ(host::SendPointer(*Row, {600, 220}, POINTER_EVENT_SELECT), EFI_SUCCESS);
    EXPECT_TRUE(Row->PopupOpen);
    Ignore(Press({SCAN_ESC}));
    Ignore(Press({u'\r', u'+', u'-', u'-', u'-', u'-', SCAN_ESC}));
    // 30 now stands behind 5, 10 and 20, and the fifth entry, which no option has, became zero.
    EXPECT_EQ(Cached(10), (Code{5, 0, 10, 0, 20, 0, 30, 0, 0, 0}));

    Row->ControlInfo.VariableIndex = VAR_INDEX_BOOT_ORDER;
    ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_BOOT_ORDER, ElementBytes(Order{20, 10, 5, 30})), EFI_SUCCESS);
    // Plus lifts 30 over 5, from the last place to the third, and leaves the head of the list
    // alone.
    Ignore(Type(u"\r+\r"));
    EXPECT_EQ(ParseOrder(gCurrentValues.Value(VAR_INDEX_BOOT_ORDER)), (Order{20, 10, 30, 5}));
}

using Commands = QuestionFixture;

TEST_F(Commands, AnActionRunsByKeyOrClickUnlessItIsReadOnly) {
    Show(Ask(IfrOp::Action, INTERACTIVE));
    EXPECT_EQ(Type(u"\r"), EFI_SUCCESS);
    EXPECT_EQ(host::SendPointer(*Row, {100, 220}, POINTER_EVENT_CLICK), EFI_SUCCESS);
    // The row begins at y 200 and is 28 high, so 300 lies below it.
    EXPECT_EQ(host::SendPointer(*Row, {100, 300}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_EQ(std::ranges::count(Driver.Actions, EFI_BROWSER_ACTION_CHANGED), 2);
    Row->ControlInfo.Flags |= CONTROL_FLAG_READ_ONLY;
    EXPECT_EQ(Type(u"\r"), EFI_UNSUPPORTED);
}

TEST_F(Commands, ALiveActionCallsItsDriverEveryTwentiethTick) {
    Show(Join(SuppressIf(EqIdVal(2, 11), Ask(IfrOp::Action, INTERACTIVE)), Numeric({.Id = 2, .Store = 1})));
    // Show has emptied Actions, so 60 ticks at one call in 20 leave exactly three.
    for (int tick = 0; tick < 60; ++tick) {
        Ignore(host::SendTick(*Row));
    }
    EXPECT_EQ(Driver.Actions, std::vector<EFI_BROWSER_ACTION>(3, EFI_BROWSER_ACTION_CHANGING));
}

TEST_F(Commands, ALinksHelpTextChoosesItsIcon) {
    Question link = QUESTION;
    // Id 4 is the second text given to Show, which is the help text of each case.
    link.Help = 4;
    const std::pair<String, Artwork> cases[] = {
        {u"TVKGUID:48624FD9-23C8-417F-A423-931511493C86 Disks", ART_LINK_STORAGE},
        {u"TVKGUID:48624FD9-23C8-417F-A423-931511493C87 Unknown", ART_LINK_FORM},
        {u"TVKGUID:4862", ART_LINK_FORM},
        {u"tvkguid:48624FD9-23C8-417F-A423-931511493C86", ART_LINK_GENERIC},
    };
    for (const auto& [help, icon] : cases) {
        Show(Ref(link, 1), {}, {u"Prompt", help});
        EXPECT_EQ(FindFormLinkIcon(Row->ControlInfo).Standard, icon.Standard);
    }
}

} // namespace
