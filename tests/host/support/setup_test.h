// The base of a fixture that runs the whole driver into setup, on the reference board's forms.
//
//     EnterSetup();
//     OpenTab("Advanced");
//     Open("Storage Configuration");
//     Focus("SATA Mode");
//     Press({ENTER});
//     Snapshot("sata_mode"); // a PNG file, if HOST_SCREENSHOTS names a folder
#pragma once

#include "tests/host/support/board_test.h"

namespace host {

constexpr CHAR16 ENTER = u'\r';

class SetupTest : public BoardTest {
public:
    // Setup opens on the advanced pages, unless the test sets TavrikEasySetup to 1.
    SetupTest();

    // Powers on with a request for setup, and returns when its first screen is up.
    void EnterSetup(Size screen = {1024, 768});
    // The same without the variable by which the fixtures ask for the advanced pages.
    void EnterEasyMode(Size screen = {1024, 768});

    // These use the keyboard, and end the test program if there is no such tab or row.
    void OpenTab(std::string_view title);
    void Focus(std::string_view prompt);
    void Open(std::string_view prompt);

    // Lets the readings queued in Pointer be handled. What was drawn before is forgotten.
    void RunPointer();
    void Click(Point at);

    // Of the page that is shown, and of its question with the focus; empty if there is none.
    static std::string PageTitle();
    static std::string FocusedPrompt();
    static Rect FocusedRow();

    void Snapshot(const std::string& name);
};

} // namespace host
