// The panel button, and the two windows of the board tools.
#include "art/balloon.h"
#include "art/controls.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "tests/host/support/screen_test.h"
#include "widgets/icon_grid_popup.h"
#include "widgets/modal_loop.h"
#include "widgets/popup_frame.h"

namespace host {
namespace {

constexpr Rect TILE{100, 100, 200, 80};
constexpr Artwork MISSING_PICTURE{};

class PanelsTest : public ScreenTest {
protected:
    UINT32 At(Point point) { return Machine.Display.At(point.X, point.Y); }

    static void Dress(PanelButton& panel, int faces) {
        panel.SetArea(TILE);
        panel.SetColors({FaceColors::Plain(0x100000, 0xFFFFFF), FaceColors::Plain(0x002000, 0xFFFFFF),
                         FaceColors::Plain(0x000030, 0xFFFFFF)});
        panel.SetFaces(faces);
    }

    // Each notes its index in Launched.
    std::vector<ToolItem> Tools(int count, StringView caption = u"Zentry Flash") {
        const ToolItem tool{ART_DIALOG_BUTTON, ART_DIALOG_BUTTON_FOCUS, AddStringAllLanguages(gHiiHandle, caption),
                            [this](const ToolItem&, int index) { Launched.push_back(index); }};
        return std::vector(count, tool);
    }

    std::vector<int> Launched;
};

TEST_F(PanelsTest, APanelIsActivatedOnlyWhileLitAndShowsItsState) {
    StartScreen();
    PanelButton panel;
    Dress(panel, 3);
    panel.MarkButtonClicked();
    const auto face = [&] {
        EXPECT_EQ(DrawAndFlush(panel), EFI_SUCCESS);
        return At(TILE.Center());
    };
    EXPECT_EQ(face(), 0x100000u);
    EXPECT_EQ(SendKey(panel, u'\r'), EFI_UNSUPPORTED);

    EXPECT_EQ(SendPointer(panel, TILE.Origin()), EFI_SUCCESS);
    EXPECT_EQ(SendPointer(panel, TILE.Center()), EFI_UNSUPPORTED);
    EXPECT_EQ(face(), 0x002000u);
    EXPECT_EQ(SendKey(panel, u'\r'), EFI_SUCCESS);
    EXPECT_TRUE(panel.Clicked);
    EXPECT_EQ(SendKey(panel, SCAN_ESC), EFI_UNSUPPORTED);
    EXPECT_FALSE(panel.Clicked);

    panel.SetState(BUTTON_PRESSED, true);
    EXPECT_EQ(face(), 0x000030u);
    EXPECT_EQ(SendPointer(panel, {TILE.Right(), TILE.Y}), EFI_SUCCESS);
    EXPECT_EQ(SendPointer(panel, {TILE.Right(), TILE.Y}), EFI_UNSUPPORTED);
    EXPECT_EQ(SendPointer(panel, TILE.Center(), POINTER_EVENT_CLICK), EFI_SUCCESS);
    panel.SetState(BUTTON_DISABLED, true);
    EXPECT_EQ(SendPointer(panel, TILE.Center(), POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
}

TEST_F(PanelsTest, ATranslucentPanelDoesNotDarkenWithEachRepaint) {
    StartScreen();
    for (const PanelBackground source : {PanelBackground::Screen, PanelBackground::BackgroundLayer}) {
        const auto before = ScreenPixels();
        const Color under = At(TILE.Center());
        PanelButton panel;
        panel.BackgroundSource = source;
        panel.Style |= PANEL_BUTTON_BLEND;
        panel.FaceAlpha = 128;
        Dress(panel, 1);
        panel.Face(ButtonFace::Normal).Fill(0xFFFFFF);
        for (int pass = 0; pass < 3; ++pass) {
            panel.Invalidate();
            ASSERT_EQ(DrawAndFlush(panel), EFI_SUCCESS);
            EXPECT_NEAR(Color{At(TILE.Center())}.Green(), (under.Green() + 255) / 2, 1);
        }
        EXPECT_EQ(gOpenPopupCount, 1u);
        panel.Close();
        EXPECT_EQ(gOpenPopupCount, 0u);
        EXPECT_TRUE(ScreenPixels() == before);
    }
}

TEST_F(PanelsTest, APanelOfOneColourKeepsARowOfItAndLooksAsIfItKeptItWhole) {
    StartScreen();
    const UINTN faceBytes = UINTN{4} * TILE.Width * TILE.Height;
    for (const bool translucent : {false, true}) {
        std::vector<std::vector<UINT32>> looks;
        for (const bool paintedOn : {false, true}) {
            PanelButton panel;
            if (translucent) {
                panel.Style |= PANEL_BUTTON_BLEND;
                panel.FaceAlpha = 100;
            }
            const UINTN before = Machine.Pool.LiveBytes();
            Dress(panel, 2);
            EXPECT_LT(Machine.Pool.LiveBytes() - before, faceBytes / 10);
            if (paintedOn) {
                Ignore(panel.Face(ButtonFace::Normal));
                Ignore(panel.Face(ButtonFace::Focus));
                EXPECT_GE(Machine.Pool.LiveBytes() - before, 2 * faceBytes);
            }
            for (const bool lit : {false, true}) {
                panel.SetState(BUTTON_HOVER, lit);
                ASSERT_EQ(DrawAndFlush(panel), EFI_SUCCESS);
                looks.push_back(ScreenPixels());
            }
            panel.Close();
        }
        EXPECT_TRUE(looks[0] == looks[2] && looks[1] == looks[3]);
        EXPECT_FALSE(looks[0] == looks[1]);
    }
}

TEST_F(PanelsTest, CaptionsAndBalloonsOfAnyLengthLeaveNothingBehind) {
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        StartScreen(mode);
        const auto before = ScreenPixels();
        for (const String& caption : {String{}, String(400, u'W'), String{u"DRAM Tunora"}}) {
            PanelButton panel;
            panel.SetArea({0, 50, 500, 200});
            panel.Style = PANEL_BUTTON_CAPTION | PANEL_BUTTON_SHADOW | PANEL_BUTTON_BALLOON | PANEL_BUTTON_OUTLINE |
                          PANEL_BUTTON_INNER_OUTLINE;
            panel.CaptionAlignment = CAPTION_RIGHT | CAPTION_BOTTOM;
            panel.SetColors({FaceColors{0xFFFFFF, 0x000000, 0x3E0606, 0xCC0606, 0xFF9898, 0x000000}});
            panel.ShadowColor = 0xFAFAFA;
            panel.SetCaption(caption);
            panel.SetFaces(1, FaceStyle::TwoBands);
            ASSERT_EQ(DrawAndFlush(panel), EFI_SUCCESS);
            SaveScreenshot("panel-button");
            // Only a long text takes the light plate past the middle of the screen.
            EXPECT_EQ(Color{At(panel.BalloonPosition + Point{mode.Width / 2, 9})}.Green() > 0xC0, caption.size() > 100);
            panel.Close();
            EXPECT_TRUE(ScreenPixels() == before);
        }
    }
}

TEST_F(PanelsTest, ABalloonDoesWithoutItsPictures) {
    for (const Artwork& slice : {ART_BALLOON_MIDDLE, ART_BALLOON_LEFT}) {
        Machine.Volume.RemoveFile(slice.Standard);
        StartScreen();
        PanelButton panel;
        panel.Style |= PANEL_BUTTON_BALLOON;
        panel.SetCaption(u"DRAM Tunora");
        Dress(panel, 1);
        EXPECT_EQ(DrawAndFlush(panel), EFI_SUCCESS);
    }
}

TEST_F(PanelsTest, TheToolWindowKeepsItsPlaceAndClosesByItsButton) {
    StartScreen();
    const auto before = ScreenPixels();
    PopupFrame frame;
    frame.SetArea(TILE);
    EXPECT_EQ(frame.Bounds(), (Rect{0, 44, 1024, 687}));
    EXPECT_EQ(SendPointer(frame, {1001, 48}, POINTER_EVENT_CLICK), EFI_UNSUPPORTED);

    frame.SetTitle(u"Ventaro Tuning");
    Machine.Keyboard.Type({SCAN_ESC});
    Click({1000, 48});
    Snapshot("tool-window");
    Click({1021, 71});
    ASSERT_EQ(RunModalLoop(frame), EFI_SUCCESS);
    EXPECT_EQ(Pointer.Position(), (Point{1021, 71}));
    EXPECT_TRUE(Machine.Log.Drew("Ventaro Tuning"));
    EXPECT_EQ(At({500, 46}), 0xFF9898u);
    EXPECT_EQ(At({500, 728}), 0xFF9898u);
    EXPECT_EQ(At({200, 400}), 0xCC0606u);
    EXPECT_EQ(At({1023, 400}), 0x3E0606u);

    frame.Close();
    EXPECT_TRUE(ScreenPixels() == before);
    EXPECT_EQ(gOpenPopupCount, 0u);
}

TEST_F(PanelsTest, ANewTitleReplacesTheOldWithItsUnderline) {
    struct UnderlinedFrame : PopupFrame {
        UnderlinedFrame() { Style |= POPUP_FRAME_TITLE_UNDERLINE; }
    };
    StartScreen(WIDE_SCREEN);
    UnderlinedFrame frame;
    const auto underlineAt = [&](int x) { return At({x, 85 + 28 + 2 + 2}) == 0xC4C4C4; };
    frame.SetTitle(String(300, u'W'));
    ASSERT_EQ(DrawAndFlush(frame), EFI_SUCCESS);
    EXPECT_TRUE(underlineAt(1800));
    EXPECT_FALSE(underlineAt(1890));
    frame.SetTitle(u"Ventaro Tuning");
    ASSERT_EQ(DrawAndFlush(frame), EFI_SUCCESS);
    SaveScreenshot("tool-window");
    EXPECT_TRUE(underlineAt(100));
    EXPECT_FALSE(underlineAt(1800));
}

TEST_F(PanelsTest, ArrowKeysStayOnTheItemsOfTheGrid) {
    const struct {
        int Count;
        std::vector<Key> Keys;
        int Reached;
    } cases[] = {
        {2, {SCAN_LEFT, SCAN_UP, SCAN_DOWN, SCAN_RIGHT, SCAN_RIGHT}, 1},
        {4, {SCAN_DOWN}, 2},
        {5, {SCAN_RIGHT, SCAN_RIGHT, SCAN_DOWN}, 2},
        {5, {SCAN_DOWN, SCAN_RIGHT, SCAN_RIGHT}, 4},
        {9, {SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}, 6},
        {10, {SCAN_DOWN, SCAN_DOWN, SCAN_RIGHT}, 9},
        {10, {SCAN_DOWN, SCAN_RIGHT, u'x'}, 0},
        {13, {SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}, 12},
    };
    StartScreen();
    for (const auto& [count, keys, reached] : cases) {
        const auto tools = Tools(count);
        IconGridPopup grid{tools, {STANDARD_SCREEN, 5, {16, 16}}};
        ASSERT_EQ(DrawAndFlush(grid), EFI_SUCCESS);
        for (const Key& key : keys) {
            Ignore(SendKey(grid, key));
        }
        Launched.clear();
        EXPECT_EQ(SendKey(grid, u'\r'), EFI_SUCCESS);
        EXPECT_EQ(Launched, std::vector{reached}) << count << " items";
        grid.Close();
    }
}

TEST_F(PanelsTest, TheGridStaysOpenAfterAToolUntilEsc) {
    for (const auto& [mode, font] : {std::pair{STANDARD_SCREEN, 16}, {WIDE_SCREEN, 32}}) {
        StartScreen(mode);
        const auto before = ScreenPixels();
        auto tools = Tools(5);
        tools[3].Icon = tools[3].Highlight = MISSING_PICTURE;
        tools[4] = Tools(1, String(300, u'W')).front();
        Launched.clear();
        Click({mode.Width * 3 / 4, mode.Height / 3});
        // Straight onto an earlier item, from which the keys then go on.
        Move({mode.Width / 4, mode.Height / 3});
        Machine.Keyboard.Type({SCAN_RIGHT, u'\r'});
        Snapshot("icon-grid");
        Machine.Keyboard.Type({SCAN_ESC});
        EXPECT_EQ(RunIconGridPopup(tools, {mode, 5, {font, font}}), EFI_ABORTED);
        EXPECT_EQ(Launched, (std::vector{2, 1}));
        EXPECT_TRUE(ScreenPixels() == before);
    }

    Machine.Keyboard.Type({SCAN_RIGHT, u'\r', SCAN_ESC});
    EXPECT_EQ(RunIconGridPopup({}, {WIDE_SCREEN, 5, {32, 32}}), EFI_ABORTED);
    EXPECT_EQ(gOpenPopupCount, 0u);
}

TEST_F(PanelsTest, WhileAToolRunsTheGridHoldsOneCopyOfTheScreenAndComesBackAsItWas) {
    StartScreen(WIDE_SCREEN);
    const UINTN screenBytes = UINTN{4} * WIDE_SCREEN.Width * WIDE_SCREEN.Height;
    const UINTN poolBefore = Machine.Pool.LiveBytes();
    std::vector<std::vector<UINT32>> underTool;
    auto tools = Tools(2);
    tools[1].Launch = [&](const ToolItem&, int) {
        underTool.push_back(ScreenPixels());
        EXPECT_LT(Machine.Pool.LiveBytes() - poolBefore, screenBytes * 3 / 2);
    };
    Machine.Keyboard.Type({SCAN_RIGHT, u'\r', u'\r', SCAN_ESC});
    EXPECT_EQ(RunIconGridPopup(tools, {WIDE_SCREEN, 5, {32, 32}}), EFI_ABORTED);
    ASSERT_EQ(underTool.size(), 2u);
    EXPECT_TRUE(underTool[0] == underTool[1]);
}

} // namespace
} // namespace host
