#include "core/hii_strings.h"
#include "core/wrap_text.h"
#include "forms/form_package.h"
#include "tests/host/forms/ifr_builder.h"
#include "tests/host/widgets/dialog_test.h"
#include "widgets/popup_list.h"
#include "widgets/scroll_message_box.h"
#include "widgets/text_area.h"

namespace {

using host::SendKey;
using host::SendPointer;
using Texts = std::vector<std::string>;

class Lists : public DialogTest {
protected:
    void SetUp() override { StartScreen(); }

    static UINT16 Text(StringView text) { return AddStringAllLanguages(gHiiHandle, text); }

    static ControlRecord Record(ControlKind kind, const ifr::Code& opcode) {
        const SharedFormPackage package = *FormPackage::Parse(ifr::Package(opcode));
        return {.HiiHandle = gHiiHandle, .ControlType = kind, .Package = package, .Opcode = package->At(4)};
    }

    // The list of a question whose options are "option 0" and so on, but for the empty second one.
    PopupList& Open(int options, StringView prompt = u"Prompt") {
        ifr::Code code;
        for (int option = 0; option < options; ++option) {
            ifr::Append(code, ifr::Option(Text(option == 1 ? u"" : Format(u"option %d", option)), option));
        }
        List.emplace(DialogLook::Advanced);
        EXPECT_EQ(List->Initialize(Record(CONTROL_ONE_OF, ifr::OneOf({.Prompt = Text(prompt)}, code))), EFI_SUCCESS);
        List->SetCallback([this](std::optional<int> index) { Reports.push_back(index.value_or(-1)); });
        EXPECT_EQ(host::DrawAndFlush(*List), EFI_SUCCESS);
        return *List;
    }

    std::optional<PopupList> List;
    std::vector<int> Reports;
};

TEST_F(Lists, AListShowsFifteenRowsAndWidensForItsBar) {
    EXPECT_FALSE(Open(16).HasScrollBar());
    EXPECT_EQ(List->Bounds(), (Rect{296, 128, 50 * 8 + 32, 15 * 30 + 62}));
    List->Close();
    EXPECT_TRUE(Open(17).HasScrollBar());
    EXPECT_EQ(List->Bounds().Extent(), (Size{53 * 8 + 32, 15 * 30 + 62}));
    EXPECT_EQ(TextsOf(*List).size(), 15U);
    SaveScreenshot("popup_list");
    List->Close();
    EXPECT_TRUE(Rect::Of(host::STANDARD_SCREEN).Contains(Open(3, String(400, u'W')).AreaWithShadow()));
}

TEST_F(Lists, KeysStopAtTheEndsAndChoicesNameTheQuestionsOption) {
    PopupList& list = Open(21);
    for (const UINT16 key : {SCAN_UP, SCAN_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_HOME, SCAN_PAGE_UP}) {
        EXPECT_EQ(SendKey(list, key), EFI_SUCCESS);
        Ignore(SendKey(list, ENTER));
    }
    Ignore(SendKey(list, SCAN_ESC));
    EXPECT_EQ(Reports, (std::vector{0, 2, 16, 20, 20, 20, 6, -1}));
    EXPECT_EQ(SendKey(list, u'+'), EFI_UNSUPPORTED);
}

TEST_F(Lists, EnterPressesTheCloseButtonWhileThePointerLightsIt) {
    PopupList& list = Open(3);
    EXPECT_EQ(SendPointer(list, {list.Bounds().Right() - 12, list.Bounds().Y + 10}), EFI_SUCCESS);
    EXPECT_EQ(SendKey(list, ENTER), EFI_SUCCESS);
    EXPECT_EQ(SendPointer(list, list.FirstRow().Center()), EFI_SUCCESS);
    EXPECT_EQ(SendKey(list, ENTER), EFI_SUCCESS);
    EXPECT_EQ(Reports, (std::vector{-1, 0}));

    ScrollMessageBox box{DialogLook::Advanced, {u"Changes", u"tCL 16 -> 14"}};
    Ignore(host::DrawAndFlush(box));
    Ignore(SendKey(box, SCAN_LEFT));
    Ignore(SendPointer(box, {box.Bounds().Right() - 12, box.Bounds().Y + 10}));
    EXPECT_EQ(SendKey(box, ENTER), EFI_ABORTED);
    EXPECT_FALSE(box.Accepted);
}

TEST_F(Lists, AClickChoosesTheRowUnderItEvenWithoutAMove) {
    PopupList& list = Open(21);
    const Point thirdRow = list.FirstRow().Translated({0, 60}).Center();
    Ignore(SendPointer(list, thirdRow, POINTER_EVENT_NONE, 100));
    Ignore(SendPointer(list, thirdRow, POINTER_EVENT_CLICK));
    Ignore(SendPointer(list, thirdRow, POINTER_EVENT_BACK));
    EXPECT_EQ(Reports, (std::vector{8, -1}));
}

TEST_F(Lists, TheArrowsWrapAndTheThumbReachesBothEnds) {
    PopupList& list = Open(60);
    const Point upArrow{list.FirstRow().Right() + 10, list.FirstRow().Y + 5};
    Ignore(SendPointer(list, upArrow, POINTER_EVENT_CLICK));
    EXPECT_EQ(list.SelectedIndex(), 59);
    Ignore(SendPointer(list, upArrow + Point{0, 440}, POINTER_EVENT_CLICK));
    EXPECT_EQ(list.SelectedIndex(), 0);

    const auto dragTo = [&](int y) { return SendPointer(list, upArrow + Point{0, y}, POINTER_EVENT_DRAG); };
    Ignore(dragTo(30));
    Ignore(dragTo(600));
    EXPECT_EQ(TextsOf(list).back(), "option 59");
    EXPECT_FALSE(AreaOf(HIGHLIGHT).IsEmpty());
    Ignore(dragTo(-100));
    EXPECT_EQ(TextsOf(list).front(), "option 0");
}

TEST_F(Lists, ALongHelpTextScrollsAndANewOneStartsAtTheTop) {
    TextArea help;
    help.HoldingFrame = FrameType::Help;
    help.SetArea({700, 200, 260, 3 * 22});
    help.SetText(NumberedLines(3));
    Ignore(help.Draw());
    EXPECT_EQ(help.ScrollKey({}), EFI_UNSUPPORTED);

    help.SetText(NumberedLines(5));
    Ignore(help.Draw());
    for (int press = 0; press < 4; ++press) {
        EXPECT_EQ(help.ScrollKey({.Type = ACTION_TYPE_KEY, .Key = host::Key{SCAN_DOWN}.Record}), EFI_SUCCESS);
    }
    EXPECT_EQ(TextsOf(help), (Texts{"line 3", "line 4", "line 5"}));
    EXPECT_EQ(SendPointer(help, {940, 205}, POINTER_EVENT_CLICK), EFI_SUCCESS);
    EXPECT_EQ(TextsOf(help).front(), "line 2");
    EXPECT_FALSE(AreaOf(0xC80305).IsEmpty()) << "under the pointer the text is red";
    help.SetText(NumberedLines(900));
    EXPECT_EQ(TextsOf(help).front(), "line 1");
}

TEST_F(Lists, ASubtitleMayBeALineOrCarryATag) {
    const auto textsOfSubtitle = [this](StringView text) {
        TextArea subtitle;
        EXPECT_EQ(subtitle.Initialize(Record(CONTROL_SUBTITLE, ifr::Subtitle(Text(text)))), EFI_SUCCESS);
        subtitle.SetArea({20, 200, 600, 22});
        EXPECT_EQ(subtitle.Bounds().Height, 26);
        return TextsOf(subtitle);
    };
    const auto before = ScreenPixels();
    EXPECT_EQ(textsOfSubtitle(u"STR_LINE"), Texts{});
    EXPECT_TRUE(ScreenPixels() != before);
    EXPECT_EQ(textsOfSubtitle(u"TVKGUID:11111111-2222-3333-4444-555555555555:CPU"), Texts{"CPU"});
    EXPECT_EQ(textsOfSubtitle(u"TVKGUID:short"), Texts{});
}

TEST_F(Lists, TheScrollingBoxOpensOnCancel) {
    const std::pair<std::vector<host::Key>, bool> cases[] = {
        {{ENTER}, false},       {{SCAN_LEFT, ENTER}, true},     {{SCAN_LEFT, SCAN_ESC}, false},
        {{u'\t', ENTER}, true}, {{u'\t', u'\t', ENTER}, false},
    };
    for (const auto& [keys, accepted] : cases) {
        Machine.Keyboard.Type(keys);
        EXPECT_EQ(RunScrollMessageBox(DialogLook::Advanced, u"Changes", u"tCL 16 -> 14"), accepted);
    }
    Click({426, 598});
    EXPECT_EQ(RunScrollMessageBox(DialogLook::Advanced, u"Changes", u""), true);
}

TEST_F(Lists, AScrollingBoxWithoutButtonsIsNeverAnsweredOk) {
    StartScreen();
    ScrollMessageBox box{DialogLook::Advanced, {u"Changes", u"tCL 16 -> 14", ScrollBoxButtons::None}};
    Ignore(host::DrawAndFlush(box));
    Ignore(SendKey(box, SCAN_LEFT));
    EXPECT_EQ(SendKey(box, ENTER), EFI_ABORTED);
    EXPECT_FALSE(box.Accepted);
}

TEST_F(Lists, TheScrollingBoxReachesTheEndsOfMoreLinesThanItsTrackHasPixels) {
    for (const Size mode : {host::STANDARD_SCREEN, host::WIDE_SCREEN}) {
        StartScreen(mode);
        ScrollMessageBox box{
            DialogLook::Advanced,
            {u"Changes", NumberedLines(2000), ScrollBoxButtons::UpdateCancel, u"Heading", u"Footer", 2}};
        Ignore(SendKey(box, SCAN_UP));
        Ignore(TextsOf(box));
        EXPECT_TRUE(Machine.Log.Drew("Update Item(s) :") && Machine.Log.Drew("Footer"));
        SaveScreenshot("scroll_box");
        const Rect pane =
            Rect::At(box.Bounds().Origin() + (mode.Width > 1024 ? Point{36, 105} : Point{28, 87}), {520, 330});
        for (const int y : {127, 200, 900}) {
            Ignore(SendPointer(box, {pane.Right() - 28, pane.Y + y}, POINTER_EVENT_DRAG));
        }
        Ignore(SendKey(box, SCAN_DOWN));
        EXPECT_EQ(TextsOf(box).back(), "line 2000");
    }
}

TEST_F(Lists, IndentedWrappingIndentsOnlyAfterABlank) {
    EXPECT_EQ(WrapTextToWidth(u"one two\r three\n\nabcdefghijk", 8, 2),
              (std::vector<String>{u"one two", u"  three", u"", u"abcdefgh", u"ijk"}));
}

} // namespace
