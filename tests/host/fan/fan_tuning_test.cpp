/*
 * Operates the fan tuning screen by keys and mouse and compares the bytes it leaves in the
 * browser's copy of the setup. A test first stores the starting bytes, then opens the tool, and
 * finally reads the result with Edited. Changes reach that copy when they are applied, while the
 * stored variable stays as it was.
 */
#include "core/browser_data.h"
#include "forms/callback_context.h"
#include "protocols/fan_info.h"
#include "tests/host/support/setup_test.h"
#include "tools/fan/fan_tuning.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

namespace {

using namespace host;
using Block = std::vector<UINT8>;

constexpr UINT16 LEFT = SCAN_LEFT, RIGHT = SCAN_RIGHT, UP = SCAN_UP, DOWN = SCAN_DOWN, ESC = SCAN_ESC;
constexpr int CPU_FAN = 0, CHASSIS_FAN_1 = 1, CHASSIS_FAN_2 = 2, SOURCELESS_FAN = 3;

// Places at 1024 x 768.
constexpr Point SILENT{380, 157}, FULL_SPEED{740, 157}, MONITOR_BOARD{720, 225};
constexpr Point DISCARD{735, 700}, APPLY{847, 700}, EXIT{959, 700};
constexpr Point FanButtonOf(int fan) {
    return {100, 303 + 86 * fan};
}
// One degree is 5 pixels and one percent 3, and y falls as the duty rises: At(30, 20) is (409,
// 501).
constexpr Point At(int temperature, int duty) {
    return {259 + 5 * temperature, 561 - 3 * duty};
}

class FanTuning : public SetupTest {
protected:
    // Each fan has 14 bytes: mode, source, five temperatures, four duties and three more that the
    // screen must leave alone. Fan 3 thus starts at 4192, and its P1 temperature is at 4194.
    static UINTN OffsetOf(int fan) { return 4150 + 14 * fan; }

    // Has to run before OpenTool, which loads the variable into the browser. It changes the
    // variable as it finds it, so a second call for another fan keeps the bytes of the first.
    void Store(int fan, const Block& start) {
        InstallPlatform();
        auto setup = Machine.Variables.Get(u"Setup", SetupVariableGuid);
        std::ranges::copy(start, setup.begin() + OffsetOf(fan));
        Machine.Variables.Set(u"Setup", SetupVariableGuid, setup);
    }

    void OpenTool(Size screen = {1024, 768}) {
        EnterSetup(screen);
        OpenTab("Monitor");
        Open("Ventaro Tuning");
    }

    // The default length of 11 covers the mode, the source and the curve.
    static Block Edited(int fan, int length = 11) {
        Block setup(4360);
        const BrowserDataAccess access;
        EXPECT_EQ(GetBrowserData(setup, SetupVariableGuid, u"Setup"), EFI_SUCCESS);
        return {setup.begin() + OffsetOf(fan), setup.begin() + OffsetOf(fan) + length};
    }

    // The row length is fixed at 1024, so this and IsOpen work just on a screen of that width.
    UINT32 PixelAt(Point at) { return Machine.Display.Pixels()[at.Y * 1024 + at.X] & 0xFFFFFF; }
    bool IsOpen() { return PixelAt({100, 120}) == 0xCC0606; }
};

TEST_F(FanTuning, KeysMoveAPointAndOnlyWhatWasAppliedIsKept) {
    Store(CPU_FAN, {0, 0});
    OpenTool();
    Press({DOWN, ENTER, RIGHT, DOWN, DOWN, ENTER});
    // Eleven steps take P3 from 50 to 39 degrees, and it pushes P2 from 40 to 39 on the way.
    Press(std::vector<Key>(11, LEFT));
    // P2 now lies under P3, and the pointer that follows the focus must not take it back there.
    Press({ESC, LEFT, ENTER, UP, ENTER, DOWN, RIGHT, ENTER});
    Press({UP, ENTER, RIGHT, RIGHT, ENTER, ESC});
    ASSERT_TRUE(Machine.Log.Drew("Discard change and exit ?"));
    Press({ESC});
    ASSERT_TRUE(IsOpen());
    Press({ESC, ENTER});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edited(CPU_FAN), (Block{0, 0, 30, 39, 39, 60, 70, 20, 31, 40, 50}));
    // Byte 4153 is the P2 temperature of the CPU fan. It is still 40, as applying does not save
    // the setup.
    EXPECT_EQ(Machine.Variables.Get(u"Setup", SetupVariableGuid).at(4153), 40);
}

TEST_F(FanTuning, ADragMovesOnlyTheHandleThatItBeganOnAndDiscardTakesItBack) {
    Store(CHASSIS_FAN_1, {0, 0});
    OpenTool();
    Click(FanButtonOf(CHASSIS_FAN_1));
    Pointer.Drag({At(30, 20), At(80, 90)});
    RunPointer();
    Click(DISCARD);
    // Passing over a button during a drag must not press it. The board button lies beyond 90
    // degrees and 100 percent, which pushes P4 and P5 to 90 and the P4 duty to 100. The apply
    // button lies below zero, which presses the duties of P1 and P2 to 0. P3 itself ends at 55 and
    // 45.
    Pointer.Drag({At(50, 40), At(40, 30), MONITOR_BOARD, At(45, 35), APPLY, At(55, 45)});
    RunPointer();
    Click(APPLY);
    Click(At(5, 5));
    ASSERT_TRUE(IsOpen());
    Click(EXIT);
    EXPECT_FALSE(IsOpen());
    // On its way the point has pushed the others to the limits, and they do not come back.
    EXPECT_EQ(Edited(CHASSIS_FAN_1), (Block{0, 0, 30, 40, 55, 90, 90, 0, 0, 45, 100}));
}

TEST_F(FanTuning, AllFansGetTheModeAndOnlyASourceThatTheyOffer) {
    Store(CHASSIS_FAN_1, {0, 0, 21, 22, 23, 24, 55});
    OpenTool();
    Click(MONITOR_BOARD);
    Press({RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, LEFT, ENTER, DOWN, ENTER, DOWN, RIGHT, ENTER, ENTER});
    EXPECT_FALSE(IsOpen());
    // The CPU fan gets the new mode 3 but keeps source 0, unlike the chassis fan, whose stored
    // temperatures also survive the change of mode.
    EXPECT_EQ(Edited(CPU_FAN, 2), (Block{3, 0}));
    EXPECT_EQ(Edited(CHASSIS_FAN_1, 7), (Block{3, 1, 21, 22, 23, 24, 55}));
    EXPECT_EQ(Edited(SOURCELESS_FAN, 2), (Block{3, 0}));
}

TEST_F(FanTuning, LeavingAChangedFanAsksAndFullSpeedDropsAChangedSource) {
    OpenTool();
    Click(FanButtonOf(CHASSIS_FAN_2));
    Click(SILENT);
    Click(FanButtonOf(CHASSIS_FAN_1));
    ASSERT_TRUE(Machine.Log.Drew("Save change ?"));
    // Refusing to save still lets the change of fan go through: the next clicks end up in chassis
    // fan 1.
    Press({ESC});
    Click(MONITOR_BOARD);
    Click(FULL_SPEED);
    Click(FanButtonOf(CPU_FAN));
    Press({ENTER});
    Click(FanButtonOf(CHASSIS_FAN_1));
    Press({ESC});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edited(CHASSIS_FAN_1, 2), (Block{4, 0}));
    EXPECT_EQ(Edited(CHASSIS_FAN_2, 2), (Block{2, 0}));
}

TEST_F(FanTuning, StoredBytesThatMeanNothingAreKeptUntilTheUserChooses) {
    Store(CPU_FAN, {7, 9});
    Store(CHASSIS_FAN_1, {0, 200, 255, 3, 255, 0, 101, 255, 0, 255, 0, 11, 12, 13});
    OpenTool();
    const std::vector<Key> aroundTheScreen{RIGHT, DOWN, DOWN, DOWN, UP, UP, UP, DOWN, DOWN, DOWN, LEFT};
    for (int fan = 0; fan < 2; ++fan) {
        Press({DOWN, ENTER});
        Press(aroundTheScreen);
    }
    // Walking through the controls must not count as a change, or Escape would ask here instead of
    // closing the screen.
    Press({ESC});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edited(CPU_FAN, 2), (Block{7, 9}));
    EXPECT_EQ(Edited(CHASSIS_FAN_1, 14), (Block{0, 200, 255, 3, 255, 0, 101, 255, 0, 255, 0, 11, 12, 13}));
}

TEST_F(FanTuning, DoesNotOpenOutsideSetupOrWithoutAUsableFan) {
    InstallPlatform();
    EXPECT_EQ(RunFanTuningScreen(), EFI_NOT_READY);
    EnterSetup();
    auto* board = FindProtocol<FanInfoProtocol>();
    board->GetFanTable = [](UINT8*, FanInfoRecord**) EFIAPI { return EFI_DEVICE_ERROR; };
    EXPECT_EQ(RunFanTuningScreen(), EFI_DEVICE_ERROR);
    // As a plain function pointer the replacement cannot capture `board`, so it looks the protocol
    // up again. Release keeps the table from being freed on return. From 4347 the fan's 14 bytes
    // would end at 4361, one past the 4360 of the setup, so no usable fan is left.
    board->GetFanTable = [](UINT8* count, FanInfoRecord** table) EFIAPI {
        *count = 1;
        *table = Buffer<FanInfoRecord>::Allocate(1, FindProtocol<FanInfoProtocol>()->Records[0])->Release();
        (*table)->SetupOffset = 4360 - 13;
        return EFI_SUCCESS;
    };
    EXPECT_EQ(RunFanTuningScreen(), EFI_NOT_FOUND);
}

class FanTuningOnScreen : public FanTuning, public testing::WithParamInterface<Size> {};

TEST_P(FanTuningOnScreen, TheGraphShowsTheModesCurveAndIdleTicksLeaveItAlone) {
    // Counts over the whole display, which works at both sizes; the threshold keeps a few stray
    // pixels from passing for a curve.
    const auto shows = [this](UINT32 color) {
        return std::ranges::count(Machine.Display.Pixels(), color, [](UINT32 pixel) { return pixel & 0xFFFFFF; }) > 150;
    };
    const std::string width = std::to_string(GetParam().Width);
    OpenTool(GetParam());
    Snapshot("fan_all" + width);
    EXPECT_TRUE(shows(0x5EC4FF));
    Press({DOWN, DOWN, ENTER, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER, DOWN, DOWN, ENTER});
    Press(std::vector<Key>(8, UP));
    Snapshot("fan_moving" + width);
    EXPECT_TRUE(shows(0x2BAAFF));
    Press({ENTER});
    Snapshot("fan_custom" + width);
    EXPECT_TRUE(shows(0x90FF00) && !shows(0x5EC4FF) && !shows(0x2BAAFF));
    Press({SCAN_HOME});
    // The label would be drawn again if the idle ticks repainted the graph.
    EXPECT_FALSE(WaitForText("P1", 2s));
}

INSTANTIATE_TEST_SUITE_P(, FanTuningOnScreen, testing::Values(Size{1024, 768}, Size{1920, 1080}));

} // namespace
