#include "core/encode_password.h"
#include "core/hooks.h"
#include "core/key_actions.h"
#include "graphics/pointer_action.h"
#include "tests/host/support/firmware_test.h"

namespace {

std::string gCalls;

template <char Name, auto Answer>
auto Note() {
    gCalls += Name;
    return Answer;
}

ActionCode SpoilKey(KeyRecord key) {
    key.ScanCode = SCAN_ESC;
    return KeyToAction(key);
}

constexpr HookTable TABLE{
    .PostMessages = {Note<'t', true>, Note<'f', false>},
    .PostComplete = {Note<'a', EFI_DEVICE_ERROR>, EmptyHook<>, Note<'b', EFI_ABORTED>},
    .KeyToAction = {SpoilKey, KeyToAction},
};

TEST(Hooks, EveryHandlerRunsInPlaceOfTheDefault) {
    SetHookTable(TABLE);
    EXPECT_EQ(CallHooksForResult(HOOK_POST_COMPLETE, Note<'x', EFI_SUCCESS>), EFI_ABORTED);
    EXPECT_EQ(CallHooksForResult(HOOK_BEFORE_RESET, Note<'d', EFI_TIMEOUT>), EFI_TIMEOUT);
    EXPECT_TRUE(CallPostMessageHooks());
    EXPECT_EQ(gCalls, "abdtf");
    EXPECT_EQ(MapKeyToAction({.ScanCode = SCAN_UP}), ACTION_UP);
}

TEST(Hooks, ModifiersDecideWhatAKeyMeans) {
    constexpr UINT32 VALID = EFI_SHIFT_STATE_VALID;
    EXPECT_EQ(KeyToAction({0, u'\t', VALID}), ACTION_NEXT_ITEM);
    EXPECT_EQ(KeyToAction({0, u'\t', VALID | EFI_LEFT_SHIFT_PRESSED}), ACTION_PREVIOUS_ITEM);
    EXPECT_EQ(KeyToAction({0, u'\t', VALID | EFI_LEFT_CONTROL_PRESSED}), ACTION_NONE);
    EXPECT_EQ(KeyToAction({0, u'k', VALID | EFI_LEFT_ALT_PRESSED}), ACTION_ALPHA);
    EXPECT_EQ(KeyToAction({0, u'7'}), ACTION_NUMERIC);

    constexpr UINT32 EITHER_CONTROL = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
    EXPECT_FALSE(ShiftStateMatches(VALID, EITHER_CONTROL));
    EXPECT_FALSE(ShiftStateMatches(EFI_LEFT_CONTROL_PRESSED | EFI_LEFT_ALT_PRESSED, EITHER_CONTROL));
    EXPECT_FALSE(ShiftStateMatches(EFI_LEFT_CONTROL_PRESSED, EFI_RIGHT_CONTROL_PRESSED));
}

TEST(Hooks, AMoveOutranksOnlyTheLesserPointerEvents) {
    EXPECT_EQ(MapPointerToAction({.Moved = true, .EventCode = 2}), ACTION_CLICK);
    EXPECT_EQ(MapPointerToAction({.Moved = true, .EventCode = 21}), ACTION_POINTER_MOVE);
    EXPECT_EQ(MapPointerToAction({.EventCode = 21}), ACTION_POINTER_EVENT_21);
}

TEST(Hooks, APasswordIsEncodedWithoutCaseOverItsWholeField) {
    CHAR16 empty[4] = {};
    CHAR16 password[4] = u"a1";
    EncodePassword(empty);
    EncodePassword(password);
    const UINT16 multiplier = empty[0];
    EXPECT_GT(multiplier, 0xFF);
    EXPECT_EQ(password[0], u'A' ^ multiplier);
    EXPECT_EQ(password[1], static_cast<UINT16>(u'1' ^ (2 * multiplier)));
    EXPECT_EQ(password[3], static_cast<UINT16>(4 * multiplier));
}

} // namespace
