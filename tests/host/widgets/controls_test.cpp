/*
 * Drives single controls on a simulated machine and checks them from outside, by the status they
 * return, the callbacks they make and the pixels and texts they leave. Input goes either through
 * the machine's keyboard and an InputSource, or straight to one control with SendKey and
 * SendPointer, which give EFI_SUCCESS where the control took the action and EFI_UNSUPPORTED where
 * it did not. SetUp starts the default screen before each test, and a test that needs another mode
 * starts the screen again. Pixels are read from the display, so a control has to be drawn and
 * flushed before its area is measured.
 */
#include "art/chrome.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/popup_backdrop.h"
#include "tests/host/widgets/dialog_test.h"
#include "ui/clock_control.h"
#include "widgets/graphic_screen.h"
#include "widgets/help_tip.h"
#include "widgets/input_source.h"
#include "widgets/key_binding.h"
#include "widgets/modal_loop.h"
#include "widgets/panel.h"
#include "widgets/progress_bar.h"
#include "widgets/scroll_bar.h"

namespace {

using host::DrawAndFlush;
using host::SendKey;
using host::SendPointer;

class Controls : public DialogTest {
protected:
    void SetUp() override { StartScreen(); }
};

TEST_F(Controls, TicksComeBeforeAWaitingKeyButDoNotStarveIt) {
    InputSource input;
    Machine.Keyboard.Press(u'a');
    Machine.Keyboard.Press(u'b');
    Ignore(gBS->Stall(250'000));
    ASSERT_TRUE(input.GetAction()->IsTimer());
    Ignore(gBS->Stall(100'000));
    // Stall counts in microseconds. Another 100 ms have passed, yet the count is still 2: this is
    // the action handed out before, not a new one, until ClearAction lets go of it.
    EXPECT_EQ(input.GetAction()->Ticks, 2U) << "an action is offered until it is consumed";
    input.ClearAction();
    EXPECT_EQ(input.GetAction()->Key.UnicodeChar, u'a');
    EXPECT_EQ(Machine.Keyboard.Waiting(), 0U) << "queued keys are dropped";
}

TEST_F(Controls, TheCaptureKeyNeverReachesALoop) {
    struct : GlobalKeyOwner {
        void RunGlobalKey(const KeyRecord& key) override { Keys.push_back(key.ScanCode); }
        std::vector<UINT16> Keys;
    } setup;
    gGlobalKeys = &setup;
    InputSource input;
    Machine.Keyboard.Press(SCAN_F12);
    // F12 goes to the owner in gGlobalKeys while GetAction runs, and the caller gets a null
    // pointer, as if no key had come.
    EXPECT_EQ(input.GetAction(), nullptr);
    EXPECT_EQ(setup.Keys, std::vector<UINT16>{SCAN_F12});

    // With no owner the key is still swallowed. The pointer must be reset in any case, since setup
    // lives on this stack frame and the global would outlast it.
    gGlobalKeys = nullptr;
    Machine.Keyboard.Press(SCAN_F12);
    EXPECT_EQ(input.GetAction(), nullptr);
    Machine.Keyboard.Press(u'a');
    EXPECT_EQ(input.GetAction()->Key.UnicodeChar, u'a');
}

TEST_F(Controls, AKeyBindingWantsItsModifiers) {
    int calls = 0;
    KeyBinding binding{{SCAN_F10}, [&] { ++calls; }};
    // The binding names no modifier, so F10 together with Shift is a different key and must not
    // run the callback.
    EXPECT_EQ(SendKey(binding, {SCAN_F10, EFI_LEFT_SHIFT_PRESSED}), EFI_UNSUPPORTED);
    EXPECT_EQ(SendKey(binding, SCAN_F10), EFI_SUCCESS);
    EXPECT_EQ(calls, 1);
}

TEST_F(Controls, AButtonAnswersClicksAndEnterOnlyWhileLitAndEnabled) {
    int calls = 0;
    Button button;
    button.SetArea({100, 100, 80, 30});
    button.SetCallback([&](ActionRecord&) { ++calls; });
    EXPECT_EQ(SendKey(button, ENTER), EFI_UNSUPPORTED);
    // Right and bottom edges are exclusive: the area spans x 100 to 179 and y 100 to 129, so 180
    // is just outside and (179, 129) further down is the last pixel inside.
    EXPECT_EQ(SendPointer(button, {180, 110}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_EQ(SendPointer(button, {100, 100}), EFI_SUCCESS);
    // Entering the button changes its look and counts as handled. Moving on inside it changes
    // nothing, so the action is left for others.
    EXPECT_EQ(SendPointer(button, {101, 100}), EFI_UNSUPPORTED);
    EXPECT_EQ(SendKey(button, ENTER), EFI_SUCCESS);
    EXPECT_EQ(SendPointer(button, {0, 0}), EFI_SUCCESS);
    // The pointer was sent away just before, so a click needs no earlier move onto the button.
    // This is the second call, after the one by Enter.
    EXPECT_EQ(SendPointer(button, {179, 129}, POINTER_EVENT_CLICK), EFI_SUCCESS);
    button.SetState(BUTTON_DISABLED, true);
    EXPECT_EQ(SendPointer(button, {179, 129}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_EQ(calls, 2);

    // A callback may draw the button, say from a dialog of its own; it is painted again all the same.
    struct Probe : Button {
        bool IsDrawn() const { return Drawn; }
    } drawing;
    drawing.SetArea({100, 100, 80, 30});
    drawing.SetCallback([&](ActionRecord&) { Ignore(drawing.Draw()); });
    EXPECT_EQ(SendPointer(drawing, {110, 110}, POINTER_EVENT_CLICK), EFI_SUCCESS);
    // Drawn must be false after the click even though the callback has just drawn the button, or
    // the next pass would skip it and leave an outdated look on the screen.
    EXPECT_FALSE(drawing.IsDrawn());
}

TEST_F(Controls, AButtonPaintsInsideItselfWhateverItsContent) {
    const UINT32 formats[] = {BUTTON_IMAGE_LEFT, BUTTON_IMAGE_RIGHT, BUTTON_IMAGE_ABOVE_TEXT, BUTTON_IMAGE_BELOW_TEXT,
                              BUTTON_IMAGE_CENTRE};
    for (int index = 0; index < 5; ++index) {
        Button button;
        const Rect area{100 + 120 * index, 100, 100, 50};
        const UINT32 format = formats[index] | SHAPE_ROUNDED | SHAPE_STEP_DOWN;
        // Each button gets a glyph colour of its own, from 0x00FF00 to 0x00FF04, because AreaOf
        // searches the whole screen and the earlier buttons are still on it.
        const UINT32 glyphColor = 0x00FF00 + index;
        button.SetArea(area);
        button.SetPalette({.Glyph = glyphColor});
        button.SetTextFormat({format, format, format});
        button.SetIcon(static_cast<ButtonGlyph>(index));
        button.SetText(index == 4 ? u"A caption that is much wider than its button" : u"Text");
        ASSERT_EQ(DrawAndFlush(button), EFI_SUCCESS);
        EXPECT_TRUE(area.Contains(AreaOf(glyphColor))) << index;
    }
    SaveScreenshot("buttons");
}

// Its ink may reach higher or lower, but the text stands where the height of the font puts it, and in the middle.
TEST_F(Controls, TheClockPlacesItsTextByTheFontAndNotByTheInk) {
    for (const Size mode : {host::STANDARD_SCREEN, host::WIDE_SCREEN}) {
        StartScreen(mode);
        EFI_TIME now{.Year = 2025, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 9};
        ASSERT_EQ(Machine.Clock.SetTime(&now), EFI_SUCCESS);
        const Rect area = CurrentLayout().Frame(FrameType::HeaderClock).Area;
        Button face;
        face.SetFaces({ART_CLOCK_BUTTON, ART_CLOCK_BUTTON_HOVER});
        face.SetPosition(area.Origin());
        ASSERT_EQ(DrawAndFlush(face), EFI_SUCCESS);
        // The clock's face alone, drawn at the same place. The pixels that differ after the real
        // clock is drawn are then its text.
        const std::vector<UINT32> before = ScreenPixels();
        ClockControl clock;
        clock.SetArea(area);
        ASSERT_EQ(DrawAndFlush(clock), EFI_SUCCESS);
        const std::vector<UINT32> after = ScreenPixels();

        Rect ink;
        for (int y = area.Y; y < area.Bottom(); ++y) {
            for (int x = area.X; x < area.Right(); ++x) {
                const UINTN at = UINTN(mode.Width) * y + x;
                // The face may come out a shade apart; the text stands out from it.
                if (std::abs(int(after[at] & 0xFF) - int(before[at] & 0xFF)) > 32) {
                    ink = ink.Union({x, y, 1, 1});
                }
            }
        }
        const FontSize font = CurrentLayout().Font;
        // The expected top follows from the font height alone. In an area 40 high with a font 20
        // high, the ink would begin at (40 - 20) / 2 + 2 = 12.
        EXPECT_EQ(ink.Y - area.Y, (area.Height - font.Height) / 2 + 2) << mode.Width;
        EXPECT_LE(std::abs((ink.X - area.X) - (area.Right() - ink.Right())), 2) << mode.Width;
    }
}

TEST_F(Controls, TheScrollBarReportsClicksAndDrags) {
    // Arrows of 18 pixels leave a track from 118 to 318, and the thumb covers 198 to 238.
    std::vector<std::pair<int, int>> events;
    ScrollBar bar;
    bar.SetArea({50, 100, 25, 236});
    // The view is first item, last item and count. Items 40 to 59 are 20 of 100, so the thumb
    // takes 40 of the 200 track pixels and starts 80 below the top of the track.
    bar.SetView(40, 59, 100);
    bar.SetCallback([&](ScrollBarEvent event) { events.emplace_back(event.Code, event.Value); });
    for (const int y : {105, 330, 130, 300, 200}) {
        Ignore(SendPointer(bar, {55, y}, POINTER_EVENT_CLICK));
    }
    // The first event only takes hold of the thumb, 10 pixels below its top. Moving down reports
    // the lower edge: at 228 it is 258 - 118 = 140. Moving up reports the upper edge: at 168 it is
    // 158 - 118 = 40. Positions beyond the track are held at its ends.
    for (const int y : {208, 228, 168, 900, 0}) {
        Ignore(SendPointer(bar, {55, y}, POINTER_EVENT_DRAG));
    }
    Ignore(SendPointer(bar, {55, 0}, POINTER_EVENT_DROP));
    // After the drop a drag has to start on the thumb again. 130 lies above it, so these two
    // events report nothing.
    for (const int y : {130, 140}) {
        Ignore(SendPointer(bar, {55, y}, POINTER_EVENT_DRAG));
    }
    // The click at 200 hits the thumb and adds no event. The clicks at 130 and 300 give their
    // distance from the top of the track, 12 and 182.
    EXPECT_EQ(events, (decltype(events){{1, 0}, {2, 0}, {3, 12}, {4, 182}, {4, 140}, {3, 40}, {6, 198}, {3, 0}}));
}

TEST_F(Controls, TheThumbOfAVeryLongListCanStillBeTaken) {
    ScrollBar bar;
    bar.SetArea({50, 100, 25, 236});
    for (const int start : {0, 19'990}) {
        bar.SetView(start, start + 9, 20'000);
        // Ten of 20,000 items would make a thumb a tenth of a pixel high. These points lie 2 and 3
        // pixels inside the ends of the track, so the thumb must keep a size that can be hit.
        const Point thumb{55, start == 0 ? 120 : 315};
        ASSERT_EQ(SendPointer(bar, thumb, POINTER_EVENT_DRAG), EFI_SUCCESS);
        EXPECT_TRUE(bar.IsDragging());
        EXPECT_EQ(DrawAndFlush(bar), EFI_SUCCESS);
        bar.EndDrag();
    }
    // An empty list has a count of zero, which the drawing must not divide by.
    bar.SetView(0, 0, 0);
    EXPECT_EQ(DrawAndFlush(bar), EFI_SUCCESS);
}

TEST_F(Controls, TheProgressBarShowsItsShare) {
    ProgressBar bar;
    bar.SetArea({100, 100, 400, 26});
    EXPECT_EQ(bar.Draw(), EFI_ABORTED);
    // The total comes first, then the part done. Both are so large that multiplying by 100 or by
    // the width in 32 bits would overflow.
    bar.SetProgress(0xF000'0000, 0x3C00'0000);
    EXPECT_EQ(TextsOf(bar), std::vector<std::string>{"25%"});
    // Reads what TextsOf has just drawn, so it must follow it. A quarter of 400 is 100, and the
    // colour of the rest covers x 200 to 499.
    EXPECT_EQ(AreaOf(0xC88080), (Rect{200, 100, 300, 26}));
    // More done than the total is shown as 100%, not 110%.
    bar.SetProgress(10, 11);
    EXPECT_EQ(TextsOf(bar), std::vector<std::string>{"100%"});
}

TEST_F(Controls, NestedPanelsPutBackWhatWasUnderThem) {
    const auto bare = ScreenPixels();
    Panel outer{DialogLook::Advanced};
    outer.SetArea({200, 200, 500, 300});
    ASSERT_EQ(DrawAndFlush(outer), EFI_SUCCESS);
    const auto withOuter = ScreenPixels();
    Panel inner{DialogLook::Advanced};
    // Starts 20 pixels left of the screen, so what is saved and put back has to be clipped. The
    // panels close in the reverse order of opening.
    inner.SetArea({-20, 600, 400, 300});
    ASSERT_EQ(DrawAndFlush(inner), EFI_SUCCESS);
    EXPECT_EQ(gOpenPopupCount, 2U);
    EXPECT_TRUE(ScreenPixels() != withOuter);
    inner.Close();
    EXPECT_TRUE(ScreenPixels() == withOuter);
    outer.Close();
    EXPECT_TRUE(ScreenPixels() == bare);
    EXPECT_EQ(gOpenPopupCount, 0U);
}

TEST_F(Controls, AScreenStartsAgainAsItWasAndWithoutTheOldParts) {
    const auto first = ScreenPixels();
    ShowHelpTip(u"From the screen before");
    EXPECT_EQ(DrawHelpTip(), EFI_SUCCESS);
    StartScreen({1280, 800});
    StopGraphicScreen();
    // A second stop without a start between must do no harm.
    StopGraphicScreen();
    StartScreen();
    EXPECT_EQ(DrawHelpTip(), EFI_UNSUPPORTED);
    // The comparison holds only because the first and the last start use the same default mode.
    EXPECT_TRUE(ScreenPixels() == first);
}

TEST_F(Controls, TheHelpTipFadesUnlessThePointerRestsOnIt) {
    Object nothing;
    ShowHelpTip(u"One\nTwo\nThree");
    ASSERT_EQ(DrawHelpTip(), EFI_SUCCESS);
    Ignore(DrawAndFlush(nothing));
    SaveScreenshot("help_tip");
    EXPECT_EQ(AreaOf(0xFF0000), (Rect{732 - 15, 725 - 3 * 22 - 25 - 15, 280, 3 * 22 + 30}));

    const auto ticksUntilGone = [](Point pointer) {
        int ticks = 0;
        for (; ticks < 200 && DrawHelpTip() == EFI_SUCCESS; ++ticks) {
            Ignore(HelpTipHandleAction({.Type = ACTION_TYPE_TIMER, .Pointer = {.Position = pointer}}));
        }
        return ticks;
    };
    // The point lies inside the tip, so the loop runs to its limit of 200 and the tip is still up
    // for the next call. With the pointer at the origin it takes 62 ticks until drawing is
    // refused.
    EXPECT_EQ(ticksUntilGone({800, 680}), 200);
    EXPECT_EQ(ticksUntilGone({}), 62);
}

} // namespace
