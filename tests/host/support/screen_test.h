// The base of every fixture that runs controls, dialogs or whole screens: the driver with its strings, fonts and
// artwork, and a mouse. What the user does is scripted before the call that runs a loop:
//
//     StartScreen();
//     Machine.Keyboard.Type({SCAN_RIGHT});
//     Snapshot("question");
//     Click({600, 420});
//     EXPECT_EQ(ShowMessageByIds(...), 1);
#pragma once

#include "tests/host/support/driver_test.h"
#include "tests/host/support/fake_pointer.h"
#include "widgets/object.h"

namespace host {

constexpr Size STANDARD_SCREEN{1024, 768};
constexpr Size WIDE_SCREEN{1920, 1080};

class ScreenTest : public DriverTest {
public:
    ScreenTest();
    ~ScreenTest() override;

    // Starts the driver, unless the test has, and then a graphic screen with the pointer, and flushes its background.
    void StartScreen(Size mode = STANDARD_SCREEN);

    // These add to the script, as Machine.Keyboard.Type does.
    void Move(Point to);
    void Click(Point at, PointerEvent event = POINTER_EVENT_CLICK);
    void Drag(const std::vector<Point>& path);
    void Wheel(int steps);
    void Snapshot(const std::string& name);

    // Writes <name>-<width>.png now, if the environment names a folder in HOST_SCREENSHOTS.
    void SaveScreenshot(const std::string& name) const;
    std::vector<UINT32> ScreenPixels() const;

    FakePointer& Pointer = *new FakePointer;

private:
    void ScriptPointer(std::function<void()> step);
};

// For a test that drives a control without a loop.
EFI_STATUS DrawAndFlush(Object& object);
EFI_STATUS SendKey(Object& object, const Key& key);
EFI_STATUS SendPointer(Object& object, Point at, PointerEvent event = POINTER_EVENT_NONE, int wheel = 0);
EFI_STATUS SendTick(Object& object);

} // namespace host
