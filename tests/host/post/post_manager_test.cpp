/*
 * Calls the POST manager's members as a driver would and checks both the status that comes back
 * and what reaches the simulated display. The fixture starts the driver with its consoles
 * connected; a test then takes the consoles away, moves the cursor or sets the logo flag. Cursor,
 * flag and progress bar are globals shared with the code under test, so the order of calls within
 * a test matters.
 */
#include "core/post_messages.h"
#include "core/post_state.h"
#include "graphics/saved_screen.h"
#include "graphics/video_modes.h"
#include "post/post_progress_bar.h"
#include "protocols/boot_flow.h"
#include "tests/host/support/board_test.h"

namespace host {
namespace {

class PostManagerTest : public BoardTest {
public:
    PostManagerTest() { StartDriverAndConsoles(); }
};

TEST_F(PostManagerTest, WhatDrawsIsNotReadyWithoutAConsole) {
    PostManagerProtocol& post = PostManager();
    UINT16 selection = 0;
    EXPECT_EQ(post.ShowPopupMenu(nullptr, 0, 0, nullptr, 0, &selection), EFI_NOT_READY) << "before the hand-shake";
    EXPECT_EQ(post.ReservedService(), EFI_UNSUPPORTED);
    Machine.DisconnectConsoles();
    // ReservedService answered EFI_UNSUPPORTED while the console was there, so the check for a
    // console must come before a member's own answer.
    for (const EFI_STATUS status :
         {post.ShowPostMessage(u"A"), post.ShowPostMessageEx(u"A", 1), post.ShowTextImage(u"A", 0, 0, 0, 0, 0),
          post.ShowMessageBox(u"A", u"B", 1, nullptr), post.ShowInfoBox(u"A", u"B", 0, nullptr),
          post.ShowMessageBoxEx(u"A", u"B", nullptr, 0, 1, nullptr, 0, nullptr, 0, nullptr, nullptr),
          post.ShowProgressBox(1, u"A", u"B", nullptr, 0, nullptr, nullptr), post.ReservedService()}) {
        EXPECT_EQ(status, EFI_NOT_READY);
    }
}

TEST_F(PostManagerTest, PrintsAtTheCursorInTheChosenAttribute) {
    PostManagerProtocol& post = PostManager();
    EXPECT_EQ(post.SetPostCursor(gScreenColumns, 0), EFI_UNSUPPORTED);
    EXPECT_EQ(post.SetPostCursor(0, gScreenRows), EFI_UNSUPPORTED);
    EXPECT_EQ(post.SetPostCursor(5, 20), EFI_SUCCESS);
    EXPECT_EQ(post.SetPostAttribute(0x1F), EFI_SUCCESS);
    EXPECT_EQ(post.ShowPostMessageEx(u"No", 2), EFI_UNSUPPORTED);
    EXPECT_EQ(post.ShowPostMessageEx(nullptr, 1), EFI_INVALID_PARAMETER);
    EXPECT_EQ(post.ShowPostMessageEx(u"Hi", 1), EFI_SUCCESS);
    EXPECT_EQ(ScreenRow(20)[5], (ScreenCell{u'H', 0x1F}));

    UINTN column = 0;
    UINTN row = 0;
    EXPECT_EQ(post.GetPostCursor(&column, nullptr), EFI_INVALID_PARAMETER);
    // Two characters from column 5 leave the cursor at column 7. A row past the grid is brought
    // back to the last one when it is read.
    gPostCursorRow = 999;
    EXPECT_EQ(post.GetPostCursor(&column, &row), EFI_SUCCESS);
    EXPECT_EQ(column, 7);
    EXPECT_EQ(row, gScreenRows - 1);
}

TEST_F(PostManagerTest, TheProgressBarGrowsOnTheLogoScreenWhileAnsweringUnsupported) {
    constexpr UINT32 GREY = 0xC0C0C0;
    PostManagerProtocol& post = PostManager();
    gLogoScreenShown = true;
    ClearGraphicsScreen();
    EXPECT_EQ(post.InitProgressBar(100, 50, 103, 10, 0), EFI_INVALID_PARAMETER);
    EXPECT_EQ(post.InitProgressBar(100, 50, 103, 10, 4), EFI_UNSUPPORTED);
    EXPECT_EQ(post.AdvanceProgressBar(), EFI_UNSUPPORTED);
    EXPECT_EQ(Machine.Display.At(100, 50), 0) << "before the logo is drawn";

    gPostProgressBar.Show();
    // Fits a 2-pixel border and steps of (103 - 4) / 4 = 24 pixels: two steps fill 102 to 149, and
    // the right border lies at 198 and 199, so the bar is 100 wide and not 103.
    for (const auto [x, color] : {std::pair{149, GREY}, {150, 0}, {197, 0}, {198, GREY}, {199, GREY}, {200, 0}}) {
        EXPECT_EQ(Machine.Display.At(x, 55), color) << x;
    }
    SavedScreen halfWay = SaveWholeScreen();
    // Four more steps would make six of four; the fill has to stop at the border.
    for (int step = 0; step < 4; ++step) {
        Ignore(post.AdvanceProgressBar());
    }
    EXPECT_EQ(Machine.Display.At(197, 55), GREY);
    EXPECT_EQ(Machine.Display.At(200, 55), 0) << "past its end";
    RestoreWholeScreen(std::move(halfWay));
    EXPECT_EQ(Machine.Display.At(197, 55), 0);

    // Once the logo has given way to the text screen or to setup, the bar would be drawn over them.
    gLogoScreenShown = false;
    // Wide enough for a first step of (1000 - 4) / 4 = 249 pixels to reach column 300, were it
    // drawn.
    EXPECT_EQ(post.InitProgressBar(100, 50, 1000, 10, 4), EFI_UNSUPPORTED);
    gPostProgressBar.Show();
    EXPECT_EQ(Machine.Display.At(300, 55), 0);
}

TEST_F(PostManagerTest, LeavesTheLogoScreenOnceAndSignalsEveryRequest) {
    int signals = 0;
    Machine.Handles.Watch(PostScreenSwitchEventGuid, [&] { ++signals; });
    gLogoScreenShown = true;
    EXPECT_EQ(PostManager().SwitchToPostScreen(), EFI_SUCCESS);
    // The second request finds the logo screen already left, yet its event is still signalled.
    EXPECT_EQ(PostManager().SwitchToPostScreen(), EFI_UNSUPPORTED);
    EXPECT_EQ(PostManager().ShowTextImage(u"A", 0, 0, 0, 0, 0), EFI_UNSUPPORTED);
    EXPECT_EQ(signals, 2);
}

} // namespace
} // namespace host
