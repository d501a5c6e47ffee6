/*
 * Takes the whole driver from power-on into setup, then finds its way by what is on show. A search
 * presses one key, reads the title or prompt back through gApplication, and repeats until the text
 * matches or the steps run out. Variables that steer the boot must be written before EnterSetup,
 * which powers on.
 */
#include "tests/host/support/setup_test.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "graphics/formatted_text.h"
#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"
#include "ui/application.h"
#include "ui/page.h"

#include <cstdlib>

namespace host {

namespace {

constexpr int MOST_STEPS = 100;

std::string EnglishText(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    const String text = JoinTextSegments(GetHiiString(handle, id, "en-US").value_or(String{}));
    // Each CHAR16 is cut to a char, so only ASCII text compares reliably; a missing string gives
    // an empty one.
    return {text.begin(), text.end()};
}

} // namespace

SetupTest::SetupTest() {
    Machine.Variables.SetValue(u"TavrikEasySetup", BoardVariableGuid, UINT8{0});
}

void SetupTest::EnterSetup(Size screen) {
    const GraphicsDisplay::Resolution mode{static_cast<UINT32>(screen.Width), static_cast<UINT32>(screen.Height)};
    Machine.Display.SetModes({mode});
    Machine.Variables.SetValue(u"BootFlow", BootFlowGuid, BOOT_FLOW_ENTER_SETUP, VARIABLE_BS);
    PowerOn();
    if (!Machine.Cpu.RunUntil([] { return gApplication != nullptr; })) {
        Fatal("setup does not start");
    }
    // A non-null gApplication shows only that setup has begun; the extra time lets its first
    // screen be drawn.
    Machine.Cpu.RunFor(Machine.Script.Pause);
}

void SetupTest::EnterEasyMode(Size screen) {
    Machine.Variables.Erase(u"TavrikEasySetup", BoardVariableGuid);
    EnterSetup(screen);
}

void SetupTest::OpenTab(std::string_view title) {
    // The title is checked before each press, so a tab that is already open costs no key, and the
    // search gives up after 100.
    for (int step = 0; PageTitle() != title; ++step) {
        if (step == MOST_STEPS) {
            Fatal("there is no tab " + std::string{title});
        }
        Press({SCAN_RIGHT});
    }
}

void SetupTest::Focus(std::string_view prompt) {
    for (int step = 0; FocusedPrompt() != prompt; ++step) {
        if (step == MOST_STEPS) {
            Fatal("the page " + PageTitle() + " has no row " + std::string{prompt});
        }
        // Home first, then Down: the third row takes Home, Down, Down, wherever the focus was. A
        // row that already has the focus gets no key.
        Press({step == 0 ? SCAN_HOME : SCAN_DOWN});
    }
}

void SetupTest::Open(std::string_view prompt) {
    Focus(prompt);
    Press({ENTER});
}

void SetupTest::RunPointer() {
    Machine.Log.Clear();
    EXPECT_TRUE(Machine.Cpu.RunUntil([this] { return Pointer.IsIdle(); })) << "nothing reads the pointer";
    Machine.Cpu.RunFor(Machine.Script.Pause);
}

void SetupTest::Click(Point at) {
    Pointer.Click(at);
    RunPointer();
}

std::string SetupTest::PageTitle() {
    const PageRecord* page = gApplication != nullptr ? GetPageRecord(gApplication->CurrentPage()) : nullptr;
    return page != nullptr ? EnglishText(page->HiiHandle, page->TitleId) : "";
}

std::string SetupTest::FocusedPrompt() {
    const ControlRecord* question = gApplication != nullptr ? gApplication->FocusedQuestion() : nullptr;
    return question != nullptr ? EnglishText(question->HiiHandle, question->PromptId) : "";
}

Rect SetupTest::FocusedRow() {
    // Unlike the two methods above, this needs a running application, so call it after EnterSetup.
    const Control* control = gApplication->PageAt(gApplication->CurrentPage())->MainFrame.CurrentControl();
    return control != nullptr ? control->Bounds() : Rect{};
}

void SetupTest::Snapshot(const std::string& name) {
    if (const char* folder = std::getenv("HOST_SCREENSHOTS")) {
        Machine.Display.SavePng(std::string{folder} + "/" + name + ".png");
    }
}

} // namespace host
