/*
 * Checks what the keys pressed during POST ask for: setup, the boot menu or the boot of one
 * option. Keys enter the simulated keyboard, and either the poll protocol is called directly
 * through RequestOf or the driver's own timer reads them while the CPU runs. The answer arrives as
 * a setup flag and a flow number, with gHotKeyBootOption naming the option for a hot key boot. Key
 * options are stored before the driver starts.
 */
#include "core/board_info.h"
#include "core/boot_flow_state.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "post/boot_flow.h"
#include "post/post_keys.h"
#include "protocols/post_key_poll.h"
#include "tests/host/post/key_option.h"
#include "tests/host/support/board_test.h"
#include "widgets/input_source.h"

#include <optional>

namespace host {
namespace {

class PostKeys : public BoardTest {
public:
    struct Request {
        bool Setup = false;
        UINT32 Flow = BOOT_FLOW_NORMAL;

        bool operator==(const Request&) const = default;
    };

    // What the keys ask for when they all wait at once.
    Request RequestOf(const std::vector<Key>& keys) {
        // Both globals keep the request of an earlier poll, so each call starts from none.
        gEnterSetupFlag = false;
        gBootFlowState = BOOT_FLOW_NORMAL;
        for (const Key& key : keys) {
            Machine.Keyboard.Press(key);
        }
        BOOLEAN setup = false;
        UINT32 flow = 0;
        const EFI_STATUS status = Machine.Handles.Find<PostKeyPollProtocol>()->Poll(&setup, &flow);
        // EFI_SUCCESS goes with a request and EFI_NOT_READY with none. The queue is emptied in
        // both cases.
        EXPECT_EQ(status, setup != 0 || flow != 0 ? EFI_SUCCESS : EFI_NOT_READY);
        EXPECT_EQ(Machine.Keyboard.Waiting(), 0U);
        return {setup != 0, flow};
    }
};

TEST_F(PostKeys, TheFirstWaitingKeyMakesTheRequest) {
    StartDriverAndConsoles();
    Machine.StatusCodes.clear();
    EXPECT_EQ(RequestOf({SCAN_DELETE, SCAN_DELETE}), Request{true});
    EXPECT_EQ(Machine.StatusCodes, (std::vector<StatusCode>{{EFI_PROGRESS_CODE, 0x8101}}));
    // The first key decides, and those behind it are dropped: F11 is lost after F2, and DEL after
    // an x.
    EXPECT_EQ(RequestOf({SCAN_F2, SCAN_F11}), Request{true});
    EXPECT_EQ(RequestOf({KeyRecord{.UnicodeChar = u'.', .Ps2ScanCode = PS2_SCAN_DELETE}}), Request{true});
    EXPECT_EQ(RequestOf({{SCAN_F2, EFI_LEFT_SHIFT_PRESSED}}), Request{});
    EXPECT_EQ(RequestOf({u'x', SCAN_DELETE}), Request{});

    Machine.Log.Clear();
    EXPECT_EQ(RequestOf({SCAN_F11}), (Request{false, BOOT_FLOW_BOOT_MENU}));
    // The repeated request gives the same answer, but its message is drawn only once.
    EXPECT_EQ(RequestOf({SCAN_F11}), (Request{false, BOOT_FLOW_BOOT_MENU}));
    EXPECT_EQ(Machine.Log.DrawnTexts(), std::vector<std::string>{"Entering Boot Menu..."});
}

TEST_F(PostKeys, EachSoundKeyOptionNamesItsOwnBootOption) {
    // The bit for Control in a key option's own key data; the keyboard reports left and right
    // Control apart, and the right one matches it below.
    constexpr UINT32 CONTROL = 0x200;
    for (UINT16 number = 1; number <= 4; ++number) {
        AddBootableOption(number);
    }
    AddKeyOption(Machine, 1, SCAN_F3);
    // The same key as option 1, told apart by Control. The gap moves the key two bytes back, and
    // it must still be found.
    AddKeyOption(Machine, 2, SCAN_F3, CONTROL, 2);
    AddKeyOption(Machine, 3, SCAN_F5);
    AddBootableOption(3, EFI_SUCCESS, 0); // changed since its key was made
    AddKeyOption(Machine, 4, SCAN_F7);
    ByteVector cutOff = Machine.Variables.Get(u"Key0004", EFI_GLOBAL_VARIABLE);
    // One byte short, so the key at the end is incomplete and the option is skipped.
    cutOff.pop_back();
    Machine.Variables.Set(u"Key0004", EFI_GLOBAL_VARIABLE, cutOff);
    Machine.Variables.SetValue<UINT32>(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, 0x300);
    StartDriverAndConsoles();

    EXPECT_EQ(RequestOf({SCAN_F3}), (Request{false, BOOT_FLOW_HOT_KEY_BOOT}));
    EXPECT_EQ(gHotKeyBootOption, 1);
    EXPECT_EQ(RequestOf({{SCAN_F3, EFI_RIGHT_CONTROL_PRESSED}}), (Request{false, BOOT_FLOW_HOT_KEY_BOOT}));
    EXPECT_EQ(gHotKeyBootOption, 2);
    EXPECT_EQ(RequestOf({SCAN_F5}), Request{});
    EXPECT_EQ(RequestOf({SCAN_F7}), Request{});
    // Bit 0 announces support for key options and is added to the bits already there.
    EXPECT_EQ(Machine.Variables.Value<UINT32>(u"BootOptionSupport", EFI_GLOBAL_VARIABLE), 0x301);
}

TEST_F(PostKeys, ATimerPollsBeforeTheHandShakeUntilADriverStopsIt) {
    StartDriverAndConsoles();
    Machine.Keyboard.Press(CHAR_TAB);
    Machine.Cpu.RunFor(600ms);
    EXPECT_TRUE(Machine.Console.Shows("Press F2 or DEL to run Setup."));

    const UINTN clears = Machine.Console.Clears;
    EXPECT_EQ(RequestOf({CHAR_TAB}), Request{});
    EXPECT_EQ(Machine.Console.Clears, clears) << "the text screen is up already";

    // After this, DEL stays without effect for 2 s, although 600 ms were enough for the TAB above.
    EXPECT_EQ(Machine.Handles.Find<PostKeyPollProtocol>()->StopTimer(), EFI_SUCCESS);
    Machine.Keyboard.Press(SCAN_DELETE);
    Machine.Cpu.RunFor(2s);
    EXPECT_FALSE(gEnterSetupFlag);
}

TEST_F(PostKeys, TheTimerLeavesTheKeysToALoopThatReadsThem) {
    StartDriverAndConsoles();
    // While this object lives, the timer leaves the queue alone. Being optional, it can be
    // destroyed in mid-test, and the same waiting DEL is then served.
    std::optional<InputSource> box{std::in_place}; // a hand-shake hook's box, drawn on the POST screen
    Machine.Keyboard.Press(SCAN_DELETE);
    Machine.Cpu.RunFor(1200ms);
    EXPECT_FALSE(gEnterSetupFlag);
    EXPECT_EQ(Machine.Keyboard.Waiting(), 1U);

    box.reset();
    Machine.Cpu.RunFor(600ms);
    EXPECT_TRUE(gEnterSetupFlag);
}

TEST_F(PostKeys, TheHiddenSwitchReachesSetupWithTheNextSave) {
    StartDriverAndConsoles();
    // Two rounds show a toggle, 0 to 1 and back.
    for (const UINT8 expected : {1, 0}) {
        Machine.Keyboard.Press({SCAN_F4, 0x0F});
        // The key press alone does not change Setup yet; the hooks that follow a save write it.
        EXPECT_NE(ReadSetupField(SETUP_TOGGLE_FLAG).value(), expected);
        CallHooks(HOOK_CHANGES_SAVED);
        EXPECT_EQ(ReadSetupField(SETUP_TOGGLE_FLAG).value(), expected);
    }
}

} // namespace
} // namespace host
