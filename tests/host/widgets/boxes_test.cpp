#include "art/controls.h"
#include "art/file_browser.h"
#include "art/picker.h"
#include "art/screen.h"
#include "core/hii_strings.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "forms/form_messages.h"
#include "graphics/popup_backdrop.h"
#include "post/post_keys.h"
#include "post/post_manager.h"
#include "tests/host/widgets/dialog_test.h"
#include "widgets/date_time_picker.h"
#include "widgets/file_browser.h"
#include "widgets/general_help.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"
#include "widgets/modal_loop.h"
#include "widgets/scroll_message_box.h"

namespace {

using Keys = std::vector<host::Key>;
using host::STANDARD_SCREEN;
using host::WIDE_SCREEN;

// Of a box with one short line of text, at 1024 x 768.
constexpr Point FIRST_BUTTON{419, 421};
constexpr Point SECOND_BUTTON{605, 421};
constexpr Point CLOSE_BUTTON{678, 327};

class Boxes : public DialogTest {
protected:
    // No graphic screen is up, and the display shows something to be put back.
    void SetUp() override {
        StartScreen();
        StopGraphicScreen();
        gPostStatus = POST_STATUS_BOOT_FLOW;
        Before = ScreenPixels();
    }

    void TearDown() override { EXPECT_EQ(gOpenPopupCount, 0U); }

    bool IsAsBefore() const { return ScreenPixels() == Before; }

    static UINT8 Ask(UINT8 type) {
        UINT8 button = 0x55;
        EXPECT_EQ(gPostManager.ShowMessageBox(u"Title", u"Sure?", type, &button), EFI_SUCCESS);
        return button;
    }

    static std::vector<PopupMenuItem> MenuItems(int count) {
        std::vector<PopupMenuItem> items;
        for (int item = 0; item < count; ++item) {
            items.push_back({.CaptionId = AddStringAllLanguages(gHiiHandle, Format(u"Device %d", item))});
        }
        items[1].Kind = POPUP_ITEM_NOT_LISTED;
        return items;
    }

    static Result<UINT16> Choose(std::span<const PopupMenuItem> items, UINT16 index) {
        TRY(gPostManager.ShowPopupMenu(gHiiHandle, STR_WARNING, 0, items.data(), items.size(), &index));
        return index;
    }

    std::vector<UINT32> Before;
};

TEST_F(Boxes, KeysAnswerEveryType) {
    const std::tuple<UINT8, Keys, UINT8> cases[] = {
        {MSGBOX_TYPE_YES_NO, {ENTER}, 0},
        {MSGBOX_TYPE_YES_NO, {SCAN_ESC}, 1},
        {MSGBOX_TYPE_OK_CANCEL, {SCAN_RIGHT, SCAN_RIGHT, u'x', ENTER}, 1},
        {MSGBOX_TYPE_YES_NO_DEFAULT_NO, {ENTER}, 1},
        {MSGBOX_TYPE_YES_NO_DEFAULT_NO, {SCAN_LEFT, SCAN_LEFT, ENTER}, 0},
        {MSGBOX_TYPE_NONE, {ENTER, SCAN_ESC}, 1},
        {0x11, {SCAN_RIGHT, ENTER}, 0},
        {9, {SCAN_RIGHT, ENTER}, 0},
    };
    for (const auto& [type, keys, button] : cases) {
        Machine.Keyboard.Type(keys);
        EXPECT_EQ(Ask(type), button) << int{type};
    }
    EXPECT_FALSE(IsGraphicScreenUp());
    EXPECT_TRUE(IsAsBefore());
}

TEST_F(Boxes, ThePointerAnswersButARestingOneDoesNotOverruleTheKeys) {
    Click(FIRST_BUTTON);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO_DEFAULT_NO), 0);
    for (const Point at : {SECOND_BUTTON, CLOSE_BUTTON}) {
        Click(at);
        EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
    }
    Click({5, 5}, POINTER_EVENT_BACK);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
    Move(FIRST_BUTTON);
    Machine.Keyboard.Type({SCAN_RIGHT, ENTER});
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
}

TEST_F(Boxes, EnterPressesTheCloseButtonWhileThePointerLightsIt) {
    Move(CLOSE_BUTTON);
    Machine.Keyboard.Type({ENTER});
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
}

TEST_F(Boxes, ABoxCanBeAnsweredInsideANotifyFunction) {
    const TplGuard guard{TPL_CALLBACK};
    Machine.Keyboard.Press(SCAN_ESC);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
}

TEST_F(Boxes, ThePollingOfHotKeysLeavesABoxItsKeys) {
    StartPostKeyTimer();
    Machine.Script.Then([this] {
        Machine.Keyboard.Press(SCAN_RIGHT);
        gPostKeyTimer.Signal();
    });
    Machine.Keyboard.Type({ENTER});
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
}

TEST_F(Boxes, AnIdleBoxSendsNothingToTheDisplay) {
    Machine.Script.Then([this] { Machine.Display.PixelsSent = 0; }).Wait(std::chrono::seconds{3}).Then([this] {
        EXPECT_EQ(Machine.Display.PixelsSent, 0U);
    });
    Machine.Keyboard.Type({ENTER});
    Ask(MSGBOX_TYPE_OK);
}

TEST_F(Boxes, EveryBoxFitsTheScreen) {
    const auto show = [this](const std::string& name, const MessageBoxContent& content) {
        MessageBox box{DialogLook::Advanced, content};
        box.SetProgress(100, 40);
        EXPECT_EQ(host::DrawAndFlush(box), EFI_SUCCESS);
        const auto [width, height] = Machine.Display.Size();
        EXPECT_TRUE(Rect::Of({static_cast<int>(width), static_cast<int>(height)}).Contains(box.AreaWithShadow()));
        SaveScreenshot(name);
        box.Close();
    };
    const EFI_STRING_ID legend[] = {STR_YES, STR_NO, STR_UPDATE, STR_CANCEL};
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        StartScreen(mode);
        show("question", {OwnText(STR_SAVE_AND_RESET), OwnText(STR_ASK_SAVE_AND_RESET), MSGBOX_TYPE_YES_NO});
        show("help", {OwnText(MsgGeneralHelp.TitleId), OwnText(MsgGeneralHelp.TextId)});
        show("progress", {u"Update", u"Writing", MSGBOX_TYPE_PROGRESS, u"Do not switch off."});
        show("custom", {u"Custom", u"Which?", MSGBOX_TYPE_CUSTOM, {}, legend});
        show("huge", {String(300, u'T'), String(700, u'x') + NumberedLines(80)});
    }
}

TEST_F(Boxes, ABoxIsAsWideAsTheWidestLineBetweenAnyBreaks) {
    StartScreen();
    const String longest = u"The settings of the memory controller were restored";
    const auto widthFor = [](const String& text) {
        return MessageBox{DialogLook::Advanced, {u"Title", text, MSGBOX_TYPE_OK}}.Bounds().Width;
    };
    const int width = widthFor(longest);
    ASSERT_GT(width, widthFor(u"Restored"));
    for (const String& text : {u"Restored\r" + longest, longest + u"\r\n\r\nRestored", u"\n\r" + longest + u"\r"}) {
        EXPECT_EQ(widthFor(text), width);
    }
}

TEST_F(Boxes, AQuestionHasButtonsWithoutArtwork) {
    for (const Artwork& art : {ART_DIALOG_BUTTON, ART_DIALOG_BUTTON_FOCUS, ART_CLOSE_BUTTON, ART_SCROLL_TRACK}) {
        Machine.Volume.RemoveFile(art.Standard);
    }
    Snapshot("no_artwork");
    Click(SECOND_BUTTON);
    EXPECT_EQ(Ask(MSGBOX_TYPE_YES_NO), 1);
}

TEST_F(Boxes, EveryDialogDrawsWithoutArtworkAndWithTextsWiderThanTheScreen) {
    for (const Artwork* art : {&ART_DIALOG_BUTTON,
                               &ART_DIALOG_BUTTON_FOCUS,
                               &ART_CLOSE_BUTTON,
                               &ART_CLOSE_BUTTON_HOVER,
                               &ART_SCROLL_TRACK,
                               &ART_SCROLL_THUMB,
                               &ART_SCROLL_HOT_THUMB,
                               &ART_SCROLL_HOT_THUMB_TOP,
                               &ART_SCROLL_HOT_THUMB_BOTTOM,
                               &ART_SCROLL_UP,
                               &ART_SCROLL_UP_HOVER,
                               &ART_SCROLL_DOWN,
                               &ART_SCROLL_DOWN_HOVER,
                               &ART_MESSAGE_PANE,
                               &ART_CLOCK_FACE,
                               &ART_SETUP_BACKGROUND,
                               &ART_BACKGROUND_INSET,
                               &ART_SELECT_DISK,
                               &ART_SELECT_DISK_HOVER,
                               &ART_SELECT_DISK_ARROW,
                               &ART_SELECT_DISK_ARROW_HOVER,
                               &ART_FOLDER_ICON,
                               &ART_FILE_ICON}) {
        for (const EFI_GUID* file : {&art->Standard, &art->Wide, &art->Tall}) {
            Machine.Volume.RemoveFile(*file);
        }
    }
    const String wide = String(400, u'W');
    std::vector<PopupMenuItem> items = MenuItems(17);
    items[4].CaptionId = AddStringAllLanguages(gHiiHandle, wide);
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        Machine.Display.SetResolution(mode.Width, mode.Height);
        const std::vector<UINT32> before = ScreenPixels();
        Snapshot("question_without_artwork");
        Machine.Keyboard.Type({SCAN_ESC});
        UINT8 button = 0;
        EXPECT_EQ(gPostManager.ShowMessageBox(wide.c_str(), (wide + u' ' + wide).c_str(), MSGBOX_TYPE_YES_NO, &button),
                  EFI_SUCCESS);
        EXPECT_EQ(button, 1);
        Snapshot("menu_without_artwork");
        Machine.Keyboard.Type({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, ENTER});
        EXPECT_EQ(Choose(items, 0).value_or(99), 4);
        EXPECT_EQ(ScreenPixels(), before);

        StartScreen(mode);
        Snapshot("long_text_without_artwork");
        Machine.Keyboard.Type({SCAN_DOWN, ENTER});
        EXPECT_EQ(RunScrollMessageBox(DialogLook::Advanced, wide, wide + NumberedLines(40)), false);
        // Buttons without pictures still show their captions, in the colour of a button that is not lit.
        constexpr UINT32 CAPTION = 0xC8C8C8;
        DateTimePicker picker{DialogLook::Advanced};
        picker.Title = wide;
        picker.Open();
        EXPECT_EQ(host::DrawAndFlush(picker), EFI_SUCCESS);
        EXPECT_GT(AreaOf(CAPTION).Width, 100);
        SaveScreenshot("picker_without_artwork");
        EXPECT_EQ(host::SendKey(picker, SCAN_ESC), EFI_SUCCESS);
        EXPECT_FALSE(picker.IsOpen());
        auto browser = FileBrowser::Create({.SaveMode = true});
        EXPECT_EQ(host::DrawAndFlush(**browser), EFI_SUCCESS);
        EXPECT_GT(AreaOf(CAPTION).Width, 100);
        SaveScreenshot("file_browser_without_artwork");
        browser->reset();
        StopGraphicScreen();
    }
}

TEST_F(Boxes, ABoxThatCannotBeShownIsAnErrorAndNoAnswer) {
    Machine.Keyboard.Type({SCAN_ESC});
    int failures = 0;
    for (UINTN nth = 1; !Machine.Script.Finished() || Machine.Keyboard.Waiting() != 0; nth += 1 + nth / 8) {
        Machine.Pool.Allocations.FailFrom(nth);
        UINT8 button = 0;
        const EFI_STATUS status = gPostManager.ShowMessageBox(u"Title", u"Sure?", MSGBOX_TYPE_YES_NO, &button);
        Machine.Pool.Allocations.Clear();
        EXPECT_EQ(button, IsError(status) ? 0xFF : 1) << nth;
        EXPECT_FALSE(IsGraphicScreenUp());
        ASSERT_TRUE(IsAsBefore()) << nth;
        failures += IsError(status) ? 1 : 0;
    }
    EXPECT_GT(failures, 3);
}

TEST_F(Boxes, HotKeysEndABoxWithoutAnAnswer) {
    const MessageBoxHotKey hotKeys[] = {{SCAN_F4, 0, EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED}};
    const UINT16 legend[] = {STR_YES, STR_NO, STR_OK, STR_CANCEL, STR_ERROR};
    UINT8 button = 0x55;
    MessageBoxHotKey key{};
    const auto show = [&](UINT8 type, UINT16 legendCount, UINT16 hotKeyCount) {
        return gPostManager.ShowMessageBoxEx(u"Title", u"Text", u"Help", 0, type, legendCount != 0 ? legend : nullptr,
                                             legendCount, hotKeys, hotKeyCount, &button, &key);
    };
    EXPECT_EQ(show(MSGBOX_TYPE_CUSTOM, 0, 0), EFI_INVALID_PARAMETER);
    EXPECT_EQ(show(MSGBOX_TYPE_CUSTOM, 5, 0), EFI_UNSUPPORTED);

    Machine.Keyboard.Type({u'a'});
    EXPECT_EQ(show(MSGBOX_TYPE_NONE, 0, 0), EFI_SUCCESS);
    Machine.Keyboard.Type({SCAN_F4, u'a', {SCAN_F4, EFI_RIGHT_CONTROL_PRESSED}});
    EXPECT_EQ(show(MSGBOX_TYPE_NONE, 0, 1), EFI_SUCCESS);
    EXPECT_EQ(key.ShiftState & ~EFI_SHIFT_STATE_VALID, EFI_RIGHT_CONTROL_PRESSED);
    EXPECT_EQ(button, 0x55);

    Machine.Keyboard.Type({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, ENTER});
    EXPECT_EQ(show(MSGBOX_TYPE_CUSTOM, 4, 1), EFI_SUCCESS);
    EXPECT_EQ(button, 3);
}

TEST_F(Boxes, AProgressBoxKeepsItsScreenUntilItClosesOrSetupTakesOver) {
    void* handle = nullptr;
    MessageBoxHotKey key{};
    const auto run = [&](UINT8 operation, const CHAR16* message, UINTN percent) {
        return gPostManager.ShowProgressBox(operation, u"Title", message, nullptr, percent, &handle, &key);
    };
    ASSERT_EQ(run(PROGRESS_BOX_OPEN, u"Short", 0), EFI_SUCCESS);
    Machine.Keyboard.Type({ENTER});
    Ask(MSGBOX_TYPE_OK);
    Machine.Keyboard.Press(SCAN_ESC);
    ASSERT_EQ(run(PROGRESS_BOX_UPDATE, u"A message\nthat needs\na larger box", 1ULL << 32), EFI_SUCCESS);
    EXPECT_TRUE(Machine.Log.Drew("100%") && Machine.Log.Drew("a larger box"));
    EXPECT_EQ(key.ScanCode, SCAN_ESC);
    EXPECT_EQ(run(PROGRESS_BOX_CLOSE, nullptr, 0), EFI_SUCCESS);
    EXPECT_FALSE(IsGraphicScreenUp());
    EXPECT_TRUE(IsAsBefore());

    ASSERT_EQ(run(PROGRESS_BOX_OPEN, u"Forgotten", 0), EFI_SUCCESS);
    ASSERT_EQ(StartGraphicScreen(), EFI_SUCCESS);
    EXPECT_EQ(run(PROGRESS_BOX_UPDATE, nullptr, 50), EFI_UNSUPPORTED);
    EXPECT_EQ(run(PROGRESS_BOX_CLOSE, nullptr, 0), EFI_SUCCESS);
}

TEST_F(Boxes, ATimedNoticeReplacesTheOneBeforeAndGoesByItself) {
    EFI_EVENT timer = nullptr;
    ASSERT_EQ(gPostManager.ShowInfoBox(u"First", NumberedLines(9).c_str(), 1, &timer), EFI_SUCCESS);
    ASSERT_EQ(gPostManager.ShowInfoBox(u"Second", u"Stays longer", 3, nullptr), EFI_SUCCESS);
    EXPECT_NE(timer, nullptr);
    EXPECT_FALSE(IsGraphicScreenUp());
    Ignore(gBS->Stall(2'000'000));
    EXPECT_FALSE(AreaOf(PANEL_INSIDE).IsEmpty());
    Ignore(gBS->Stall(2'000'000));
    EXPECT_TRUE(IsAsBefore());
}

TEST_F(Boxes, ATimedNoticeNeverDrawsFromItsTimerOnAGraphicScreen) {
    StartScreen();
    ASSERT_EQ(gPostManager.ShowInfoBox(u"Notice", NumberedLines(9).c_str(), 1, nullptr), EFI_SUCCESS);
    Machine.Display.PixelsSent = 0;
    Ignore(gBS->Stall(2'000'000));
    EXPECT_EQ(Machine.Display.PixelsSent, 0U);

    // It waits for the popup that has opened over it, too.
    Machine.Keyboard.Type({ENTER});
    Ask(MSGBOX_TYPE_OK);
    Object idle;
    int turns = 0;
    EXPECT_EQ(RunModalLoop(idle, {.Done = [&] { return ++turns > 1; }}), EFI_SUCCESS);
    EXPECT_TRUE(IsAsBefore());
}

TEST_F(Boxes, AMenuCountsInTheCallersItems) {
    const std::vector<PopupMenuItem> items = MenuItems(17);
    const std::tuple<UINT16, Keys, UINT16> cases[] = {
        {0, {SCAN_DOWN, ENTER}, 2}, {16, {ENTER}, 16}, {5, {SCAN_UP, ENTER}, 4}, {1, {ENTER}, 0}, {17, {ENTER}, 0},
    };
    for (const auto& [initial, keys, chosen] : cases) {
        Machine.Keyboard.Type(keys);
        EXPECT_EQ(Choose(items, initial).value_or(99), chosen) << initial;
    }
    Machine.Keyboard.Type({SCAN_ESC});
    EXPECT_EQ(Choose(items, 3).Status(), EFI_ABORTED);
    EXPECT_TRUE(IsAsBefore());

    // It keeps to a video mode that is smaller than any layout.
    Machine.Display.SetResolution(640, 480);
    Machine.Script.Then([this] { EXPECT_EQ(AreaOf(HIGHLIGHT).Height, 30); });
    Snapshot("menu");
    Machine.Keyboard.Type({ENTER});
    EXPECT_EQ(Choose(items, 16).value_or(99), 16);
}

TEST_F(Boxes, AnEmptyMenuSaysSoAndClosesByEsc) {
    const PopupMenuItem unlisted[] = {{.Kind = POPUP_ITEM_NOT_LISTED}};
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        StartScreen(mode);
        Snapshot("empty_menu");
        // In white, to be read on the dark inside of the panel.
        Machine.Script.Then([this] { EXPECT_GT(AreaOf(0xFFFFFF).Bottom(), AreaOf(PANEL_INSIDE).Y + 8); });
        Machine.Keyboard.Type({ENTER, SCAN_PAGE_DOWN, SCAN_ESC});
        EXPECT_EQ(Choose(unlisted, 0).Status(), EFI_ABORTED);
    }
    EXPECT_TRUE(Machine.Log.Drew("Information") && Machine.Log.Drew("No boot device detected."));
}

} // namespace
