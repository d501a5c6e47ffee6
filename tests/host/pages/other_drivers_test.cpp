// The forms of another driver, in setup and through SendForm: long ones, changing ones and troublesome ones.
#include "forms/form_database.h"
#include "tests/host/forms/fake_form_driver.h"
#include "tests/host/forms/publish_forms.h"
#include "tests/host/support/setup_test.h"
#include "uefi/format.h"
#include "uefi/standard_protocols/form_browser.h"
#include "ui/focus_region.h"

namespace {

using namespace ifr;
using namespace std::chrono_literals;
using host::ENTER;

constexpr UINT8 INTERACTIVE = 0x04;

class OtherDriver : public host::SetupTest {
public:
    UINT16 Text(StringView text) {
        Texts.emplace_back(text);
        return Texts.size();
    }

    Code Titled(UINT16 id, StringView title, const Code& content) {
        return Scope(Op(IfrOp::Form, id, Text(title)), content);
    }

    Code Row(UINT16 id, StringView prompt, UINT8 flags = 0, StringView help = u"") {
        return Ask(IfrOp::Action, {.Id = id, .Flags = flags, .Prompt = Text(prompt), .Help = Text(help)}, UINT16{0});
    }

    Code Link(UINT16 form, StringView prompt) { return Ref({.Id = UINT16(form + 500), .Prompt = Text(prompt)}, form); }

    Code Rows(int count) {
        Code rows;
        for (int row = 1; row <= count; ++row) {
            Append(rows, Row(row, Format(u"Row %d", row)));
        }
        return rows;
    }

    static Code WithStore(const Code& forms) { return FormSet(FORM_SET, VarStore(1, STORE, "Values", 4), forms); }

    void Publish(const Code& content, const Code& moreForms = {}) {
        const Code forms = Join(Titled(1, u"Card", content), moreForms);
        InstallPlatform();
        Handle = PublishForms(WithStore(forms), Texts, Machine.Handles.InstallPath(host::Path::Sata(7)));
        Driver.Block.resize(4);
        Driver.Serve(Handle);
    }

    void Show(const Code& content, const Code& moreForms = {}) {
        Publish(content, moreForms);
        EnterSetup();
        OpenTab("Advanced");
        Open("Driver Configuration");
        Open("Card");
    }

    void SendForm(std::vector<EFI_HII_HANDLE> handles) {
        StartDriverAndConsoles();
        Machine.Cpu.Start([this, handles] mutable {
            auto* browser = Machine.Handles.Find<EFI_FORM_BROWSER2_PROTOCOL>();
            const EFI_TPL outer = gBS->RaiseTPL(TPL_CALLBACK);
            Sent = browser->SendForm(browser, handles.data(), handles.size(), nullptr, 0, nullptr, &Request);
            LevelAfterwards = gBS->RaiseTPL(TPL_HIGH_LEVEL);
            gBS->RestoreTPL(outer);
        });
        Machine.Cpu.RunFor(1s);
    }

    std::vector<String> Texts{u"Card", u"Its settings"};
    FakeFormDriver Driver;
    EFI_HII_HANDLE Handle = nullptr;
    std::optional<EFI_STATUS> Sent;
    EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_EXIT;
    EFI_TPL LevelAfterwards = 0;
};

// Sixteen rows of 34 pixels fit into the 574 of the frame.
TEST_F(OtherDriver, KeysScrollALongPage) {
    Show(Rows(40));
    const std::pair<UINT16, const char*> steps[] = {
        {SCAN_UP, "Row 1"},    {SCAN_PAGE_DOWN, "Row 32"}, {SCAN_DOWN, "Row 33"}, {SCAN_PAGE_DOWN, "Row 40"},
        {SCAN_DOWN, "Row 40"}, {SCAN_PAGE_UP, "Row 9"},    {SCAN_UP, "Row 8"},    {SCAN_PAGE_UP, "Row 1"},
        {SCAN_END, "Row 40"},  {SCAN_HOME, "Row 1"}};
    for (const auto& [key, prompt] : steps) {
        Press({key});
        EXPECT_EQ(FocusedPrompt(), prompt);
        EXPECT_TRUE((Rect{8, 120, 690, 590}.Contains(FocusedRow()))) << prompt;
    }
    Press({SCAN_END, SCAN_ESC, ENTER});
    EXPECT_EQ(FocusedPrompt(), "Row 1") << "a page that is left by Esc starts from its top again";
}

TEST_F(OtherDriver, TheWheelAndTheScrollBarReachBothEnds) {
    Show(Rows(40));
    Pointer.Wheel(20);
    RunPointer();
    EXPECT_EQ(FocusedPrompt(), "Row 21");
    EXPECT_TRUE(FocusedRow().Contains(Pointer.Position()));
    Snapshot("long-page");

    Pointer.Drag({{684, 300}, {684, 310}, {684, 500}, {684, 760}});
    RunPointer();
    Click({100, 128 + 15 * 34 + 10});
    EXPECT_EQ(FocusedPrompt(), "Row 40");
    Pointer.Drag({{684, 600}, {684, 590}, {684, 300}, {684, 10}});
    RunPointer();
    Click({100, 138});
    EXPECT_EQ(FocusedPrompt(), "Row 1");
}

TEST_F(OtherDriver, PagingGetsPastAStatementThatIsTallerThanTheFrame) {
    const Code first = Row(1, u"First");
    const Code tall = Subtitle(Text(String(4000, u'm')));
    Show(Join(first, tall, Row(2, u"Last")));
    Press({SCAN_PAGE_DOWN, SCAN_PAGE_DOWN});
    EXPECT_EQ(FocusedPrompt(), "Last");
    Press({SCAN_HOME, SCAN_END});
    EXPECT_EQ(FocusedPrompt(), "Last");
}

TEST_F(OtherDriver, TabStopsAtTheHelpTextOnlyIfThatScrolls) {
    const Code first = Row(1, u"Short", 0, u"Fits.");
    Show(Join(first, Row(2, u"Long", 0, String(900, u'm') + u" finally")));
    Press({u'\t'});
    EXPECT_NE(gFocusRegion, FocusRegion::Help);
    Press({u'x', SCAN_DOWN, u'\t'});
    ASSERT_EQ(gFocusRegion, FocusRegion::Help);
    EXPECT_FALSE(Machine.Log.Drew("finally"));
    Press(std::vector<host::Key>(45, SCAN_DOWN));
    EXPECT_TRUE(Machine.Log.Drew("finally"));
}

TEST_F(OtherDriver, AFailingCheckKeepsTheUserOnThePageButNotOnTheRow) {
    const Code check = Scope(Op(IfrOp::InconsistentIf, Text(u"Must be off")), EqIdVal(1, 1));
    const Code box = Scope(Checkbox({.Id = 1, .Store = 1, .Prompt = Text(u"Box")}), check);
    Show(Join(box, Row(2, u"Other")));
    Press({u'+'});
    for (const UINT16 key : {SCAN_ESC, SCAN_RIGHT, SCAN_F10, SCAN_DOWN, SCAN_UP}) {
        Press({key});
        EXPECT_TRUE(Machine.Log.Drew("Must be off")) << key;
        Press({ENTER});
        EXPECT_EQ(PageTitle(), "Card");
        EXPECT_EQ(FocusedPrompt(), key == SCAN_DOWN ? "Other" : "Box");
    }
    Pointer.Move({300, 600});
    RunPointer();
    EXPECT_FALSE(Machine.Log.Drew("Must be off"));
    Press({u'-', SCAN_ESC});
    EXPECT_EQ(PageTitle(), "Driver Configuration");
}

TEST_F(OtherDriver, AModalPageIsNotLeftByKeysOrTabs) {
    Show(Join(Op(IfrOp::ModalTag), Rows(2)));
    Press({SCAN_ESC, SCAN_RIGHT, SCAN_F10, SCAN_DOWN});
    Click({88, 60});
    Click({16, 95});
    // Nor by the pointer's way back, which would do what Esc may not.
    Pointer.Click({500, 400}, POINTER_EVENT_BACK);
    RunPointer();
    EXPECT_EQ(PageTitle(), "Card");
    EXPECT_EQ(FocusedPrompt(), "Row 2");
}

TEST_F(OtherDriver, ALinkGoesToTheQuestionThatItNames) {
    const Code link = Ref({.Id = 99, .Prompt = Text(u"Far down")}, 2, UINT16{30});
    Show(link, Titled(2, u"Long", Rows(40)));
    Press({ENTER});
    EXPECT_EQ(FocusedPrompt(), "Row 30");
    EXPECT_TRUE(Machine.Log.Drew("Row 30"));
}

TEST_F(OtherDriver, ALastNameTooLongForTheTitleLeavesOnlyDotsBeforeIt) {
    Show(Link(2, String(120, u'W')), Titled(2, u"Below", Rows(1)));
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("...\\WWWW"));
}

TEST_F(OtherDriver, ACallbackMayRemoveThePageThatCalledIt) {
    Show(Row(1, u"Unplug", INTERACTIVE));
    Driver.OnCallback = [this](const FakeFormDriver::Call& call) {
        return call.Action == EFI_BROWSER_ACTION_CHANGING ? Machine.Hii.RemovePackageList(Handle) : EFI_UNSUPPORTED;
    };
    Press({ENTER});
    EXPECT_EQ(PageTitle(), "Main");
    OpenTab("Advanced");
    Open("Driver Configuration");
    EXPECT_FALSE(Machine.Log.Drew("Card"));
}

TEST_F(OtherDriver, AnUpdateBetweenTwoKeysKeepsTheRowThatTheNextKeyIsFor) {
    const Code renamed = Join(Row(1, u"Row 1"), Row(2, u"Row 2, renamed", INTERACTIVE), Row(3, u"Row 3"));
    const Code update = WithStore(Titled(1, u"Card", renamed));
    Show(Join(Row(1, u"Row 1"), Row(2, u"Row 2", INTERACTIVE), Row(3, u"Row 3")));
    std::vector<UINT16> asked;
    Driver.OnCallback = [&](const FakeFormDriver::Call& call) {
        if (call.Action == EFI_BROWSER_ACTION_CHANGING) {
            asked.push_back(call.QuestionId);
        }
        return EFI_SUCCESS;
    };
    Machine.Keyboard.Type({SCAN_DOWN});
    Machine.Script.Then([&] { Machine.Hii.Update(Handle, host::MakePackageList({Package(update)})); });
    Press({ENTER});
    EXPECT_EQ(asked, std::vector<UINT16>{2});
    EXPECT_EQ(FocusedPrompt(), "Row 2, renamed");
}

// As the network's drivers do while an interface settles: they fill their menu in as it opens, or refuse to open it.
TEST_F(OtherDriver, ALinkThatItsDriverRefusesKeepsTheUserOnItUntilTheDriverAgrees) {
    const Code link = Ref({.Id = 7, .Flags = INTERACTIVE, .Prompt = Text(u"Enter Menu")}, 2);
    const Code filled = WithStore(Join(Titled(1, u"Card", link), Titled(2, u"Menu", Subtitle(Text(u"Filled in")))));
    Show(link, Titled(2, u"Menu", Rows(1)));
    EFI_STATUS answer = EFI_INVALID_PARAMETER;
    Driver.OnCallback = [&](const FakeFormDriver::Call& call) {
        if (call.Action != EFI_BROWSER_ACTION_CHANGING) {
            return EFI_UNSUPPORTED;
        }
        if (!IsError(answer)) {
            Machine.Hii.Update(Handle, host::MakePackageList({Package(filled)}));
        }
        return answer;
    };
    Press({ENTER});
    EXPECT_EQ(PageTitle(), "Card");
    EXPECT_EQ(FocusedPrompt(), "Enter Menu");
    answer = EFI_SUCCESS;
    Press({ENTER});
    EXPECT_EQ(PageTitle(), "Menu");
    EXPECT_TRUE(Machine.Log.Drew("Filled in"));
}

TEST_F(OtherDriver, WhatACallbackDrawsOnTheScreenIsWiped) {
    Show(Row(1, u"Scribble", INTERACTIVE));
    const UINT32 before = Machine.Display.At(512, 20);
    Driver.OnCallback = [this](const FakeFormDriver::Call&) {
        EFI_GRAPHICS_OUTPUT_PROTOCOL& display = Machine.Display.Protocol;
        EFI_GRAPHICS_OUTPUT_BLT_PIXEL blue{.Blue = 0xFF};
        return display.Blt(&display, &blue, EfiBltVideoFill, 0, 0, 500, 0, 24, 768, 0);
    };
    Press({ENTER});
    EXPECT_EQ(Machine.Display.At(512, 20), before);
}

TEST_F(OtherDriver, SetupGoesOnAfterACallbackThatLeavesThePriorityLevelRaised) {
    Show(Row(1, u"Careless", INTERACTIVE));
    Driver.OnCallback = [](const FakeFormDriver::Call&) {
        gBS->RaiseTPL(TPL_CALLBACK);
        return EFI_SUCCESS;
    };
    Press({ENTER});
    Machine.Log.Clear();
    EXPECT_TRUE(WaitForText("/2025,", 2s)) << "the clock's timer has stopped";
}

TEST_F(OtherDriver, SendFormShowsTheFormsOfTheHandlesThatHaveAnyAndRestoresTheCallersLevel) {
    Publish(Checkbox({.Id = 1, .Store = 1, .Prompt = Text(u"Box")}));
    SendForm({Machine.Hii.Add(host::MakePackageList({})), Handle});
    Snapshot("send-form");
    EXPECT_EQ(FocusedPrompt(), "Box");
    Press({u'+', SCAN_ESC});
    EXPECT_TRUE(Machine.Log.Drew("Changes Happened!!! Save/Discard the changes and exit !!!"));
    Press({ENTER, SCAN_F7, ENTER, SCAN_ESC});
    EXPECT_EQ(Sent, EFI_SUCCESS);
    EXPECT_EQ(Request, EFI_BROWSER_ACTION_REQUEST_NONE);
    EXPECT_EQ(LevelAfterwards, TPL_CALLBACK);
    EXPECT_TRUE(Driver.Routed.empty());
    EXPECT_FALSE(Forms().IsBuilt());
}

TEST_F(OtherDriver, F10InsideSendFormSavesTheDriversEditWhileTheBoardsFormsAreAway) {
    Publish(Checkbox({.Id = 1, .Store = 1, .Prompt = Text(u"Box")}));
    SendForm({Handle});
    Press({u'+', SCAN_F10, ENTER});
    EXPECT_FALSE(Machine.Log.Drew("Some settings could not be saved."));
    EXPECT_EQ(Driver.Block, (Code{1, 0, 0, 0}));
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
}

TEST_F(OtherDriver, SendFormEndsAtALinkToAnotherFormSetAndRefusesHandlesWithoutForms) {
    Publish(Ref({.Id = 1, .Prompt = Text(u"Elsewhere")}, 1, UINT16{0}, OTHER_FORM_SET));
    SendForm({Handle});
    EXPECT_FALSE(Sent);
    Press({ENTER});
    EXPECT_EQ(Sent, EFI_NOT_FOUND);

    SendForm({});
    EXPECT_EQ(Sent, EFI_INVALID_PARAMETER);
    SendForm({Machine.Hii.Add(host::MakePackageList({}))});
    EXPECT_EQ(Sent, EFI_NOT_FOUND);
    SendForm({Handle});
    Press({SCAN_ESC});
    EXPECT_EQ(Sent, EFI_SUCCESS);
}

} // namespace
