// Finding one's way through the board's pages, by keyboard and by mouse.
#include "forms/form_records.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "graphics/blur.h"
#include "graphics/image.h"
#include "protocols/setup_signals.h"
#include "protocols/setup_variable.h"
#include "tests/host/support/setup_test.h"
#include "uefi/event.h"
#include "uefi/variable.h"
#include "ui/application.h"
#include "ui/focus_region.h"

namespace {

using namespace std::chrono_literals;
using host::ENTER;

constexpr UINT32 FOCUS_RED = 0xC80305;

// Adds to the setup fixture a way to keep the screen and to count the pixels in which two screens
// differ. Many tests compare a partial update with a full drawing in this way.
class Navigation : public host::SetupTest {
public:
    // A copy, so that it stays as it was while the display goes on changing.
    PixelBuffer Screen() const {
        const auto pixels = Machine.Display.Pixels();
        const auto [width, height] = Machine.Display.Size();
        return *PixelBuffer::CopyOf({{reinterpret_cast<const Pixel*>(pixels.data()), pixels.size()},
                                     {static_cast<int>(width), static_cast<int>(height)}});
    }

    // Counts within one area, mostly to leave out the clock, which changes by itself between two
    // screens.
    static int Differences(const PixelBuffer& one, const PixelBuffer& other, Rect area) {
        int count = 0;
        one.View().Crop(area).ForEachPixelUnder(other.View().Crop(area), {},
                                                [&](Pixel a, Pixel b) { count += ColorsDiffer(a, b) ? 1 : 0; });
        return count;
    }

    // Must come before EnterSetup(), as the choice decides which page opens. It changes one field
    // of the stored variable and writes the rest back as it was.
    void ChooseStartPage(UINT8 choice) {
        InstallPlatform();
        auto setup = Machine.Variables.Get(SETUP_VARIABLE_NAME, SetupVariableGuid);
        SETUP_START_PAGE.Set(setup, choice);
        Machine.Variables.Set(SETUP_VARIABLE_NAME, SetupVariableGuid, setup);
    }
};

// Runs at two screen sizes, since the snapshots are named by the width and differ in layout.
class Tabs : public Navigation, public testing::WithParamInterface<Size> {};

// The eighth step to the right leads from "Exit" back to "Main", and one step to the left from
// there goes to "Exit" again.
TEST_P(Tabs, RightGoesRoundAllEightInTheBoardsOrderAndLeftGoesBack) {
    EnterSetup(GetParam());
    for (const std::string title : {"Main", "Overclock", "Advanced", "Tool", "Monitor", "Security", "Boot", "Exit"}) {
        EXPECT_EQ(PageTitle(), title);
        Snapshot("tab-" + title + "-" + std::to_string(GetParam().Width));
        Press({SCAN_RIGHT});
    }
    EXPECT_EQ(PageTitle(), "Main");
    Press({SCAN_LEFT});
    EXPECT_EQ(PageTitle(), "Exit");
}

INSTANTIATE_TEST_SUITE_P(Screens, Tabs, testing::Values(Size{1024, 768}, Size{1920, 1080}));

TEST_F(Navigation, AnUnknownStartPageGivesTheFirstThatMayOpenFirst) {
    ChooseStartPage(9);
    EnterSetup();
    EXPECT_EQ(PageTitle(), "Main");
}

TEST_F(Navigation, AStartPageBelowATabHasItsPathAndItsWayBack) {
    ChooseStartPage(8);
    EnterSetup();
    EXPECT_TRUE(Machine.Log.Drew("Main\\My Favorite"));
    Press({SCAN_ESC});
    EXPECT_EQ(PageTitle(), "Main");
}

TEST_F(Navigation, TheMouseAloneOpensATabAndALinkAndComesBack) {
    EnterSetup();
    // The third tab: tabs are 122 wide and begin at 28, so this is 60 pixels into the one with
    // index 2.
    Click({28 + 2 * 122 + 60, 60});
    ASSERT_EQ(PageTitle(), "Advanced");
    const PixelBuffer root = Screen();

    const Rect first = FocusedRow();
    // Two rows below the focused one, reckoned from its height, so the click does not depend on
    // where the list begins.
    Click(first.Center() + Point{0, 2 * first.Height});
    EXPECT_EQ(PageTitle(), "Storage Configuration");
    EXPECT_TRUE(Machine.Log.Drew("Advanced\\Storage Configuration"));
    Snapshot("sub-page");

    Click({16, 95});
    ASSERT_EQ(PageTitle(), "Advanced");
    EXPECT_EQ(FocusedPrompt(), "Storage Configuration");
    EXPECT_EQ(Machine.Display.At(FocusedRow().Right() - 2, FocusedRow().Center().Y), FOCUS_RED);
    // The strip that held the back button and the path must look as it did before the link was
    // opened.
    EXPECT_EQ(Differences(root, Screen(), {0, 85, 698, 35}), 0) << "a root page has neither back button nor path";
    // The same place as the back button before. On a root page the click must do nothing, and
    // above all not ask whether to leave.
    Click({16, 95});
    EXPECT_FALSE(Machine.Log.Drew("Discard"));
}

TEST_F(Navigation, ABoxBlursThePageButNotTheHelpAndLeavesNoTrace) {
    EnterSetup();
    OpenTab("Advanced");
    // The clock at the bottom runs on, so a comparison that included it would fail by chance.
    const Rect aboveTheClock{0, 0, 1024, 727};
    const Rect besideTheBox{0, 0, 1024, 200};
    const PixelBuffer before = Screen();
    PixelBuffer blurred = Screen();
    // The blur expected behind the box, worked out from the screen before the box opens. The first
    // 200 rows, above the box, must match it pixel for pixel.
    ASSERT_EQ(BoxBlur(blurred, {5, 5}), EFI_SUCCESS);

    Press({SCAN_F10});
    Snapshot("save-box");
    EXPECT_TRUE(Machine.Log.Drew("Save configuration changes and exit setup?"));
    EXPECT_EQ(Differences(blurred, Screen(), besideTheBox), 0);
    int white = 0;
    const PixelBuffer behindBox = Screen();
    // A caption in the help area. Blurring mixes thin white letters with their background, so
    // enough pure white pixels mean that it was left sharp.
    behindBox.View().Crop({722, 236, 260, 22}).ForEachPixel([&](Pixel pixel) {
        white += !ColorsDiffer(pixel, 0xFFFFFF);
    });
    EXPECT_GT(white, 10) << "the caption is blurred";

    Press({SCAN_ESC});
    EXPECT_EQ(Differences(before, Screen(), aboveTheClock), 0);
    EXPECT_FALSE(Machine.LastReset);
}

// A screen size with the part of it that is compared, which ends above the clock.
struct AboveTheClock {
    Size Screen;
    Rect Area;
};

class FocusMove : public Navigation, public testing::WithParamInterface<AboveTheClock> {};

// A move of the focus may redraw just a part of the page. After each step the page is drawn whole,
// and the two screens must not differ.
TEST_P(FocusMove, ShowsTheSameAsDrawingTheWholePage) {
    EnterSetup(GetParam().Screen);
    OpenTab("Advanced");
    // Not into the last row, whose caret blinks.
    for (int row = 0; row < 11; ++row) {
        Machine.Keyboard.Press(SCAN_DOWN);
        Machine.Log.Clear();
        // First the key has to be taken, then the short run lets the drawing that follows from it
        // finish.
        ASSERT_TRUE(Machine.Cpu.RunUntil([this] { return Machine.Keyboard.Waiting() == 0; }));
        Machine.Cpu.RunFor(10ms);
        const PixelBuffer afterKey = Screen();
        gApplication->ShowNow();
        // "Overclock" is the title of a tab, so finding it in the log shows that the page was
        // indeed drawn.
        ASSERT_TRUE(Machine.Log.Drew("Overclock"));
        EXPECT_EQ(Differences(afterKey, Screen(), GetParam().Area), 0) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FocusMove,
                         testing::Values(AboveTheClock{{1024, 768}, {0, 0, 1024, 727}},
                                         AboveTheClock{{1920, 1080}, {0, 0, 1920, 1020}}));

class ClockTick : public Navigation, public testing::WithParamInterface<Size> {};

TEST_P(ClockTick, DrawsOnlyTheClockAndShowsTheSameAsDrawingTheWholePage) {
    EnterSetup(GetParam());
    OpenTab("Advanced");
    for (const bool clockFocused : {false, true}) {
        // In the first round the focus stays in the page; in the second, tabs move it on until the
        // clock has it, because a focused clock looks different.
        while (clockFocused && gFocusRegion != FocusRegion::Clock) {
            Press({u'\t'});
        }
        Machine.Cpu.RunFor(10ms);
        // Cleared just before the wait, so that the text found is that of a new tick. The
        // comparison comes soon after it, well before the next second, and can therefore include
        // the clock.
        Machine.Log.Clear();
        ASSERT_TRUE(WaitForText("/2025,"));
        Machine.Cpu.RunFor(10ms);
        // No tab title in the log: the tick has drawn the clock without the page around it.
        EXPECT_FALSE(Machine.Log.Drew("Overclock"));
        const PixelBuffer afterTick = Screen();
        gApplication->ShowNow();
        ASSERT_TRUE(Machine.Log.Drew("Overclock"));
        EXPECT_EQ(Differences(afterTick, Screen(), Rect::Of(GetParam())), 0) << clockFocused;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClockTick, testing::Values(Size{1024, 768}, Size{1920, 1080}));

TEST_F(Navigation, EachHotKeyAsksItsQuestion) {
    EnterSetup();
    const std::pair<UINT16, const char*> cases[] = {{SCAN_F1, "General Help"},
                                                    {SCAN_F7, "Discard Changes?"},
                                                    {SCAN_F9, "Load UEFI Defaults?"},
                                                    {SCAN_ESC, "Discard changes and exit setup?"}};
    for (const auto& [key, text] : cases) {
        Press({key});
        EXPECT_TRUE(Machine.Log.Drew(text)) << text;
        // Closes the question again, so that the next key reaches the page and not the box.
        Press({SCAN_ESC});
    }
    // This time the question is accepted, and leaving without saving ends in a cold reset.
    Press({SCAN_ESC, ENTER});
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
}

TEST_F(Navigation, F12IsSignalledToOtherDrivers) {
    static int signals = 0;
    EnterSetup();
    // The listener takes a plain function pointer, so the lambda can't capture and the counter has
    // to be static. Signals are counted from just before the key, as registering may already have
    // raised some.
    const auto listener = Event::OnProtocol(CaptureKeyEventGuid, [](EFI_EVENT, void*) EFIAPI { ++signals; });
    const int before = signals;
    Press({SCAN_F12, ENTER});
    EXPECT_EQ(signals, before + 1);
}

TEST_F(Navigation, AResetButtonResetsItsOwnPageOnly) {
    // Changes the question with that prompt and returns a check for whether it is back at its
    // first value. The question is copied, because the check runs later, when another page or row
    // may have the focus.
    const auto change = [this](std::string_view prompt) {
        Focus(prompt);
        const ControlRecord question = *gApplication->FocusedQuestion();
        const auto read = [question] {
            return *GetQuestionNumber(question.VariableIndex, GetQuestionOffset(question), 1);
        };
        const UINT64 standard = read();
        // Without this change, the checks after the reset would succeed even if nothing had been
        // reset.
        Press({u'+'});
        EXPECT_NE(read(), standard) << prompt;
        return [=] { return read() == standard; };
    };
    EnterSetup();
    OpenTab("Overclock");
    Open("DRAM Configuration");
    const auto otherPageIsReset = change("DRAM Power Saving");
    Press({SCAN_ESC});
    Open("Voltage Configuration");
    const auto choiceIsReset = change("Load-Line Calibration");
    const auto numberIsReset = change("DRAM Voltage");
    Open("Reset Voltages");
    EXPECT_TRUE(choiceIsReset());
    EXPECT_TRUE(numberIsReset());
    // Changed on another page before, and so expected to keep its new value.
    EXPECT_FALSE(otherPageIsReset());
}

TEST_F(Navigation, SetupIsWholeAgainAfterABootThatAskedForSetupItself) {
    const host::Path disk = host::Path::Sata(1);
    bool returned = false;
    // Stands in for a loader that reports to the setup driver and then returns, so control comes
    // back to setup instead of leaving the machine.
    Machine.AddDisk(disk).Put(u"\\LOADER.EFI", Machine.Images.Program([&](const auto&) {
        Ignore(PostManager().HandShake());
        returned = true;
        return EFI_SUCCESS;
    }));
    Machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE,
                          host::MakeLoadOption(u"Loader", disk.File(u"\\LOADER.EFI"), 1));
    SetBootOrder({1});
    EnterSetup();
    OpenTab("Exit");
    Focus("Loader");
    const PixelBuffer before = Screen();

    Press({ENTER});
    OpenTab("Advanced");
    OpenTab("Exit");
    Open("Save Changes and Continue");
    // Opening the entry only asks the question. The loader runs once it is confirmed with Enter.
    ASSERT_FALSE(returned);
    Press({ENTER});
    ASSERT_TRUE(returned);
    // Puts the focus where it was for the first screen; otherwise the highlight alone would make
    // the two differ.
    Focus("Loader");
    EXPECT_EQ(Differences(before, Screen(), {0, 0, 1024, 727}), 0);
}

TEST_F(Navigation, OnlyTheFirstEntryIsReportedButEachIsSignalled) {
    static int signals = 0;
    const auto listener = Event::OnProtocol(EnteringSetupEventGuid, [](EFI_EVENT, void*) EFIAPI { ++signals; });
    EnterSetup();
    const int first = signals;
    EXPECT_GT(first, 0);
    OpenTab("Exit");
    Open("Save Changes and Continue");
    Press({ENTER});
    // There is nothing to boot, so the machine waits at this message, and Delete leads into setup
    // a second time.
    ASSERT_TRUE(WaitForText("No option to boot to."));
    Press({SCAN_DELETE});
    EXPECT_EQ(PageTitle(), "Main");
    EXPECT_EQ(signals, first + 1);
    // Both entries fall within the count, so 1 means that the second was not reported.
    EXPECT_EQ(std::ranges::count(Machine.StatusCodes, host::StatusCode{EFI_PROGRESS_CODE, 0x03050007}), 1);
}

TEST_F(Navigation, APageAtRestSendsOnlyItsClockToTheDisplay) {
    EnterSetup();
    // Lets the drawing that follows the entry come to rest before the count is set to 0.
    Machine.Cpu.RunFor(2s);
    Machine.Display.PixelsSent = 0;
    Machine.Cpu.RunFor(10s);
    constexpr UINTN CLOCK_PIXELS = 298 * 32;
    EXPECT_GT(Machine.Display.PixelsSent, 0U);
    // Ten seconds allow one tick a second and one more at the edge. That is 11 * 9536 = 104,896
    // pixels, far less than the 786,432 of a single full screen.
    EXPECT_LE(Machine.Display.PixelsSent, 11 * CLOCK_PIXELS);
}

TEST_F(Navigation, AFocusedTextFieldAtRestSendsOnlyItsCaretAndTheClock) {
    EnterSetup();
    OpenTab("Advanced");
    Focus("Asset Tag");
    constexpr UINTN CLOCK_PIXELS = 298 * 32;
    constexpr UINTN CARET_PIXELS = 16;
    // Above the bottom bar, where the clock runs.
    const auto page = [this] {
        const std::span<const UINT32> pixels = Machine.Display.Pixels();
        return std::vector<UINT32>(pixels.begin(), pixels.begin() + 1024 * 700);
    };
    // Focused, and then being edited. The caret blinks twice a second.
    for (const bool editing : {false, true}) {
        if (editing) {
            Press({SCAN_RIGHT});
        }
        const std::vector<UINT32> whole = page();
        // Half a second is one change of the caret, so the page must differ now. A further 1.5
        // seconds make four changes in all and bring the caret back to the state kept in the first
        // copy.
        Machine.Cpu.RunFor(500ms);
        EXPECT_NE(page(), whole) << "the caret does not blink";
        Machine.Cpu.RunFor(1500ms);
        Machine.Log.Clear();
        Machine.Display.PixelsSent = 0;
        Machine.Cpu.RunFor(10s);
        const std::vector<std::string> texts = Machine.Log.DrawnTexts();
        EXPECT_LE(texts.size(), 11U) << editing;
        // The clock's text has a comma between date and time, so this shows that no other text was
        // drawn.
        EXPECT_TRUE(std::ranges::all_of(texts, [](const std::string& text) { return text.contains(", "); }))
            << texts.front();
        EXPECT_GT(Machine.Display.PixelsSent, 0U);
        // Ten seconds bring 20 changes of the caret on top of the clock's ticks. The number is
        // even, so the page must end up just as it was copied.
        EXPECT_LE(Machine.Display.PixelsSent, 11 * CLOCK_PIXELS + 20 * CARET_PIXELS) << editing;
        EXPECT_EQ(page(), whole) << "a blink differs from a drawing of the whole field";
    }
}

TEST_F(Navigation, OfThePointersEventsOnlyAClickOpensTheClock) {
    EnterSetup();
    constexpr Point CLOCK{859, 748};
    // The same place as the click below, but another kind of event, so the kind alone decides
    // whether the clock opens.
    Pointer.Click(CLOCK, POINTER_EVENT_21);
    RunPointer();
    EXPECT_FALSE(Machine.Log.Drew("System date/time setting"));
    Click(CLOCK);
    EXPECT_TRUE(Machine.Log.Drew("System date/time setting"));
}

TEST_F(Navigation, TheClockRunsAndIsSetByKeyboard) {
    const EFI_TIME time{.Year = 2025, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 1};
    EnterSetup();
    ASSERT_EQ(Machine.Clock.SetTime(&time), EFI_SUCCESS);
    // Eight seconds after the time that was set, which shows that the clock runs on from there.
    EXPECT_TRUE(WaitForText("Wed 03/05/2025, 14:07:09", 10s));
    while (gFocusRegion != FocusRegion::Clock) {
        Press({u'\t'});
    }
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("System date/time setting"));
    Snapshot("clock-picker");
    // Two tabs lead to the year, the digits replace it, and four more lead to the button that
    // accepts.
    Press({u'\t', u'\t', u'2', u'0', u'3', u'2', u'\t', u'\t', u'\t', u'\t', ENTER});
    // The weekday is worked out from the new date: 5 March is a Wednesday in 2025 and a Friday in
    // 2032.
    EXPECT_TRUE(WaitForText("Fri 03/05/2032"));
    EXPECT_EQ(Machine.Clock.Now().Year, 2032);
}

} // namespace
