/*
 * Drives the RGB LED screen with a simulated pointer and keyboard, and checks it from two sides:
 * the pixels on the display and the lines that the board traces for its LED controller. Start
 * opens the screen, the helpers click and drag at fixed points or at points of the layout, and
 * Sent hands over what was traced since its last call. Board settings are applied before the setup
 * is entered. The last tests run at several screen sizes and compare whole pictures.
 */
#include "platform/board/settings.h"
#include "protocols/browser_variables.h"
#include "protocols/rgb_led_screen.h"
#include "tests/host/support/setup_test.h"
#include "tools/rgb/rgb_layout.h"
#include "uefi/protocol.h"

namespace {

using namespace host;
using Calls = std::vector<std::string>;

// At 1024 x 768.
constexpr Point CHIPSET{400, 520};
constexpr Point STRIP{115, 676};
constexpr Point PROCESSOR{270, 270};
constexpr Point TITLE{400, 85};
constexpr Point TOGGLE{625, 675};
constexpr Point EXIT{940, 678};
constexpr Point WHEEL_CENTER{730, 230};
constexpr Point SQUARE{680, 180};
// On the edge of the first LED of the strip, and on the mark of the heatsink.
constexpr Point STRIP_LED{110, 676};
constexpr Point CHIPSET_LED{395, 505};

// Pictures that are compared end this many rows above the hint.
constexpr int CLOCK_ABOVE_HINT = 4;

// The values are row numbers in the list of effects, which ChooseEffect turns into a position. In
// the trace the three rows appear as effects 10, 11 and 12.
enum EffectRow { OFF, STATIC, BREATHING };

class RgbScreen : public SetupTest {
protected:
    void Start(Size screen = {1024, 768}) {
        EnterSetup(screen);
        OpenTab("Tool");
        Open("RGB LED");
    }

    // Judged by the variable that is there once the screen has been left, not by what the display
    // shows.
    bool IsOpen() { return Machine.Variables.Find(u"LedZones", BoardVariableGuid) == nullptr; }

    // The first click opens the list and the second picks from it. BREATHING is row 2, so that
    // click lands 58 + 2 * ListRowHeight below the button's corner. The snapshot's name has the
    // width in it, so that one size does not overwrite another.
    void ChooseEffect(int row) {
        const RgbLayout& layout = SelectRgbLayout();
        Click(layout.Effects.EffectButton + Point{20, 10});
        Snapshot("effects-" + std::to_string(layout.Panel.Width));
        Click(layout.Effects.EffectButton + Point{20, 58 + row * layout.ListRowHeight});
    }

    // Works at 1024 x 768 only. Row 0 is the strip, at y = 120, row 1 the heatsink, at 146, and
    // row 2 all zones, at 172.
    void ChooseZoneRow(int row) {
        Click(TITLE);
        Click({400, 120 + row * 26});
    }

    void Drag(const std::vector<Point>& path) {
        Pointer.Drag(path);
        RunPointer();
    }

    // What the controller has been told since the last time.
    static Calls Sent() {
        Calls calls;
        // Taking the lines empties the trace, so a call whose result is ignored serves to forget
        // what came before.
        for (const std::string& line : std::exchange(BoardTrace(), {})) {
            if (line.starts_with("board: led: ")) {
                // The prefix is 12 characters long.
                calls.push_back(line.substr(12));
            }
        }
        return calls;
    }

    // The top byte of a pixel is no part of the colour and is masked off.
    UINT32 ColorAt(Point point) { return Machine.Display.At(point.X, point.Y) & 0xFFFFFF; }
};

TEST_F(RgbScreen, EffectsAndTheirSpeed) {
    Start();
    EXPECT_TRUE(Machine.Log.Drew("Chipset Heatsink"));
    EXPECT_FALSE(Machine.Log.Drew("Speed"));
    ChooseEffect(BREATHING);
    EXPECT_EQ(Sent(), Calls{"zone 1 effect 12 color 0,160,255 speed 80 music 32750 all 0"});
    EXPECT_EQ(ColorAt(CHIPSET_LED), 0x00A0FF);
    EXPECT_TRUE(Machine.Log.Drew("Speed"));

    // The first drag starts beside the thumb and crosses it.
    Drag({{800, 595}, {851, 595}, {900, 595}});
    // This one starts on the thumb, at the default speed of 80. Only the horizontal position
    // counts from then on, and beyond the ends the speed stays at 2 and 200.
    Drag({{851, 595}, {700, 300}, {1020, 595}});
    EXPECT_EQ(Sent(), (Calls{"zone 1 effect 12 color 0,160,255 speed 2 music 32750 all 0",
                             "zone 1 effect 12 color 0,160,255 speed 200 music 32750 all 0"}));

    // A new colour brings back the default speed, and the thumb goes there.
    Drag({{907, 374}, {907, 100}});
    // The thumb is caught at 851 again, its place for speed 80. Had it stayed at the right end,
    // this drag would miss it and send nothing.
    Drag({{851, 595}, {870, 595}});
    EXPECT_EQ(Sent(), (Calls{"zone 1 effect 12 color 255,160,255 speed 80 music 32750 all 0",
                             "zone 1 effect 12 color 255,160,255 speed 102 music 32750 all 0"}));

    ChooseEffect(STATIC);
    EXPECT_EQ(ColorAt({800, 595}), 0x0E0F0F);
    Sent();
    // Starts where the thumb last stood. The static effect has no speed, so there is nothing to
    // catch.
    Drag({{871, 595}, {900, 595}});
    EXPECT_EQ(Sent(), Calls{});
}

TEST_F(RgbScreen, SlidersSquareAndWheelSendTheColor) {
    Start();
    // A slider's value is 374 - y, held between 0 and 255. Red starts at 255, at y = 119, and ends
    // below the column at 0.
    Drag({{907, 119}, {907, 500}});
    // Blue starts at 374 - 326 = 48. The pointer strays into the green column, yet blue is still
    // the one that moves.
    Drag({{987, 326}, {947, 374}});
    Drag({{947, 350}, {947, 119}});
    EXPECT_EQ(Sent().back(), "zone 1 effect 11 color 0,255,0 speed 100 music 32750 all 0");
    EXPECT_EQ(ColorAt(CHIPSET_LED), 0x00FF00);

    // The marker and the cursor have followed the sliders. On an axis the hue stays.
    Drag({SQUARE + Point{100, 1}, {900, 20}});
    // The drag catches the cursor at 120 degrees, where pure green has put it. The second point
    // lies on an axis and sends nothing. The third is at 45 degrees, so green becomes 255 * 45 /
    // 60 = 191.
    Drag({WHEEL_CENTER + Point{-52, -90}, WHEEL_CENTER + Point{0, -50}, WHEEL_CENTER + Point{70, -70}});
    EXPECT_EQ(Sent(), (Calls{"zone 1 effect 11 color 0,255,0 speed 100 music 32750 all 0",
                             "zone 1 effect 11 color 255,191,0 speed 100 music 32750 all 0"}));
    const UINT32 swatch = ColorAt(WHEEL_CENTER + Point{73, -73});
    // Red and blue must match exactly, while green may differ a little from 191.
    EXPECT_EQ(swatch & 0xFF00FF, 0xFF0000);
    EXPECT_NEAR(swatch >> 8 & 0xFF, 191, 5);

    Click(SQUARE + Point{0, 60});
    EXPECT_EQ(Sent(), Calls{});
    Click(STRIP);
    // The left edge means no saturation, and 20 rows down means a value of 80: 255 * 80 / 100 =
    // 204 for each channel.
    Click(SQUARE + Point{0, 20});
    EXPECT_EQ(Sent(), Calls{"zone 0 effect 11 color 204,204,204 speed 100 music 32750 all 0"});
}

TEST_F(RgbScreen, ApplyToAllAndTheZoneList) {
    Start();
    ChooseEffect(BREATHING);
    // The strip keeps its own effect and colour.
    ChooseZoneRow(0);
    EXPECT_TRUE(Machine.Log.Drew("Lumira RGB LED Header"));
    Sent();
    // Green goes from 24 to 0. Effect 11 and speed 100 show that the breathing chosen for the
    // heatsink has not reached the strip.
    Drag({{947, 350}, {947, 374}});
    EXPECT_EQ(Sent(), Calls{"zone 0 effect 11 color 255,0,48 speed 100 music 32750 all 0"});

    Click(TOGGLE);
    EXPECT_TRUE(Machine.Log.Drew("All Lumira RGB LED"));
    Drag({{987, 326}, {987, 119}});
    // The zone number stays that of the strip, and the flag at the end extends the change to the
    // others.
    EXPECT_EQ(Sent(), Calls{"zone 0 effect 11 color 255,0,255 speed 100 music 32750 all 1"});
    EXPECT_EQ(ColorAt(CHIPSET_LED), 0xFF00FF);
    EXPECT_EQ(ColorAt(STRIP_LED), 0xFF00FF);

    ChooseZoneRow(1);
    ChooseEffect(OFF);
    // Row 2 selects all zones, but the trace still names zone 1, the last one chosen by itself.
    ChooseZoneRow(2);
    ChooseEffect(STATIC);
    EXPECT_EQ(Sent(), (Calls{"zone 1 effect 10 color 0,0,0 speed 100 music 32750 all 0",
                             "zone 1 effect 11 color 255,24,48 speed 100 music 32750 all 1"}));
}

TEST_F(RgbScreen, EscapeUndoesOneThingAtATime) {
    Start();
    const UINT32 processor = ColorAt(PROCESSOR);
    // A click here selects all zones, and the next one returns to the single zone.
    Click(PROCESSOR);
    EXPECT_TRUE(Machine.Log.Drew("All Lumira RGB LED"));
    Click(PROCESSOR);
    EXPECT_TRUE(Machine.Log.Drew("Chipset Heatsink"));

    Click(CHIPSET);
    Click(TITLE);
    Snapshot("zones");
    // The first Escape closes only the list. The heatsink is still selected, so the processor
    // stays darkened until the second Escape, and the third leaves the screen.
    Press({SCAN_ESC});
    EXPECT_LT(ColorAt(PROCESSOR), processor);
    Press({SCAN_ESC});
    EXPECT_EQ(ColorAt(PROCESSOR), processor);
    EXPECT_TRUE(IsOpen());
    Press({SCAN_ESC});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Sent(), Calls{});
}

TEST_F(RgbScreen, WithTheLedsOffThereIsNoColorToPick) {
    ApplyBoardSettings("led_effect=16");
    Start();
    Snapshot("off");
    // This would take red from 96 to 255 if the sliders were in use.
    Drag({{907, 278}, {907, 119}});
    // With the pointer over the zone its LED must stay grey as well.
    Pointer.Move(CHIPSET);
    RunPointer();
    EXPECT_EQ(ColorAt(CHIPSET_LED), 0x606060);
    EXPECT_EQ(Sent(), Calls{});
    Click(EXIT);
    EXPECT_FALSE(IsOpen());
}

TEST_F(RgbScreen, WhatTheControllerRefusesIsNotShown) {
    ApplyBoardSettings("led_fault=defaults");
    Start();
    ChooseEffect(BREATHING);
    EXPECT_FALSE(Machine.Log.Drew("Speed"));
    Drag({{947, 350}, {947, 119}});
    // The LED keeps the colour from before, 255,24,48, since neither the effect nor the slider's
    // new green was accepted.
    EXPECT_EQ(ColorAt(CHIPSET_LED), 0xFF1830);
    EXPECT_EQ(Sent(), Calls{});
}

TEST_F(RgbScreen, ItNeedsAController) {
    ApplyBoardSettings("without=led_controller");
    EnterSetup();
    // The protocol is called directly, so that the status itself can be checked.
    EXPECT_EQ(FindProtocol<RgbLedScreenProtocol>()->RunRgbLedScreen(), EFI_UNSUPPORTED);
}

// Whatever a region drew outside the part of the face that wipes it would stay behind.
class RgbScreenSizes : public RgbScreen, public testing::WithParamInterface<Size> {};

TEST_P(RgbScreenSizes, DragsLeaveNoTrail) {
    Start(GetParam());
    const RgbLayout& layout = SelectRgbLayout();
    const auto picture = [&] {
        // The pointer is parked at the same place for each picture, or anything lit up beneath it
        // would count as a difference.
        Pointer.Move({5, 5});
        RunPointer();
        std::vector<UINT32> pixels;
        for (int y = 0; y < layout.Hint.Y - CLOCK_ABOVE_HINT; ++y) {
            for (int x = 0; x < layout.Panel.Width; ++x) {
                pixels.push_back(ColorAt({x, y}));
            }
        }
        return pixels;
    };
    ChooseEffect(BREATHING);
    const auto before = picture();
    Snapshot("rgb-" + std::to_string(GetParam().Height));
    // Forgets the choice of the effect, so that the count below covers the drags alone.
    Sent();

    // Each slider goes to both ends and back, and takes the cursor and the marker along.
    for (const auto& [channel, from] : {std::pair{1, 160}, {0, 0}, {2, 255}}) {
        const Point top = layout.Colors.Columns[channel] + Point{6, 0};
        // The drag has to begin on the thumb, 255 - from rows below the top. Green at 160 starts
        // 95 rows down.
        const Point start = top + Point{0, 255 - from};
        Drag({start, top + Point{0, 128}, top, top + Point{0, 300}, top + Point{0, 100}, start});
    }
    // Each path has six points. The first only takes hold, so three sliders send five colours
    // each.
    EXPECT_EQ(Sent().size(), 15);
    EXPECT_TRUE(picture() == before);
}

// A drag repaints only the zones of the board, and they must look as on a screen that is drawn whole.
TEST_P(RgbScreenSizes, ZonesRecolouredByADragLookAsWhenFreshlyDrawn) {
    Start(GetParam());
    const RgbLayout& layout = SelectRgbLayout();
    const auto board = [&] {
        // Parked at the top right, away from the zones being compared.
        Pointer.Move({layout.Panel.Width - 5, 5});
        RunPointer();
        std::vector<UINT32> pixels;
        const auto [left, middle, right] = layout.BandWidths;
        // Below the title, which names all zones only on the first screen.
        for (int y = layout.ZoneTitle.Y + 2 * layout.ListRowHeight; y < layout.Hint.Y - CLOCK_ABOVE_HINT; ++y) {
            for (int x = 0; x < left + middle + right; ++x) {
                pixels.push_back(ColorAt({x, y}));
            }
        }
        return pixels;
    };
    Click(layout.Effects.Toggle + Point{5, 5});
    const Point top = layout.Colors.Columns[2] + Point{6, 0};
    // Blue goes from 48 to 255 - 40 = 215, in all zones.
    Drag({top + Point{0, 255 - 48}, top + Point{0, 40}});
    EXPECT_EQ(Sent().size(), 1);
    const auto dragged = board();
    Click(layout.Effects.Exit + Point{20, 10});
    // Without a real exit the second picture would not come from a screen drawn anew.
    ASSERT_FALSE(IsOpen());
    Open("RGB LED");
    EXPECT_TRUE(board() == dragged);
}

INSTANTIATE_TEST_SUITE_P(, RgbScreenSizes, testing::Values(Size{1024, 768}, Size{1280, 800}, Size{1920, 1080}));

} // namespace
