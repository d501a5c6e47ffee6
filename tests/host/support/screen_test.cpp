/*
 * Puts the driver's graphic screen on the simulated display and gives it input in two ways. The
 * fixture's pointer actions and snapshots join Machine.Script, and run later, while the code under
 * test runs its loop. The free functions at the end need neither script nor loop: they hand one
 * ActionRecord straight to an object and return its status.
 */
#include "tests/host/support/screen_test.h"

#include "core/hii_strings.h"
#include "graphics/compositor.h"
#include "graphics/graphics_output.h"
#include "tests/host/support/generated_volume.h"
#include "widgets/graphic_screen.h"

#include <cstdlib>

namespace host {

ScreenTest::ScreenTest() {
    AddGeneratedFiles(Machine.Volume);
}

ScreenTest::~ScreenTest() {
    StopGraphicScreen();
}

void ScreenTest::StartScreen(Size mode) {
    if (gHiiHandle == nullptr) {
        ASSERT_EQ(Start(), EFI_SUCCESS);
    }
    // A second call in one test may change the mode, so the old screen goes before the display is
    // resized.
    StopGraphicScreen();
    gGraphicsOutput = &Machine.Display.Protocol;
    Machine.Display.SetResolution(mode.Width, mode.Height);
    ASSERT_EQ(StartGraphicScreen(), EFI_SUCCESS);
    StartScreenPointer();
    ComposeAndFlush();
}

void ScreenTest::ScriptPointer(std::function<void()> step) {
    // The wait holds back the next scripted step until the pointer has no readings left, so a
    // Snapshot added after a Click is not taken before the click is read.
    Machine.Script.Then(std::move(step)).WaitUntil([this] { return Pointer.IsIdle(); });
}

void ScreenTest::Move(Point to) {
    ScriptPointer([=, this] { Pointer.Move(to); });
}

void ScreenTest::Click(Point at, PointerEvent event) {
    ScriptPointer([=, this] { Pointer.Click(at, event); });
}

void ScreenTest::Drag(const std::vector<Point>& path) {
    // The path is captured by value, as the caller's vector may be gone when the step runs.
    ScriptPointer([=, this] { Pointer.Drag(path); });
}

void ScreenTest::Wheel(int steps) {
    ScriptPointer([=, this] { Pointer.Wheel(steps); });
}

void ScreenTest::Snapshot(const std::string& name) {
    Machine.Script.Then([=, this] { SaveScreenshot(name); });
}

void ScreenTest::SaveScreenshot(const std::string& name) const {
    if (const char* folder = std::getenv("HOST_SCREENSHOTS")) {
        Machine.Display.SavePng(folder + ("/" + name) + "-" + std::to_string(Machine.Display.Size().Width) + ".png");
    }
}

std::vector<UINT32> ScreenTest::ScreenPixels() const {
    std::vector<UINT32> pixels;
    pixels.reserve(Machine.Display.Pixels().size());
    for (const UINT32 pixel : Machine.Display.Pixels()) {
        // Drops the top byte, so 0xFF102030 and 0x00102030 compare equal.
        pixels.push_back(pixel & 0xFFFFFF);
    }
    return pixels;
}

EFI_STATUS DrawAndFlush(Object& object) {
    const EFI_STATUS status = object.Draw();
    ComposeAndFlush();
    return status;
}

EFI_STATUS SendKey(Object& object, const Key& key) {
    ActionRecord action{.Type = ACTION_TYPE_KEY, .Key = key.Record};
    return object.HandleAction(action);
}

EFI_STATUS SendPointer(Object& object, Point at, PointerEvent event, int wheel) {
    // Only a reading with neither event nor wheel counts as movement: the defaults give true, a
    // wheel of -1 gives false.
    const bool moved = event == POINTER_EVENT_NONE && wheel == 0;
    ActionRecord action{.Type = ACTION_TYPE_POINTER, .Pointer = {moved, at, event, wheel}};
    return object.HandleAction(action);
}

EFI_STATUS SendTick(Object& object) {
    ActionRecord action{.Type = ACTION_TYPE_TIMER, .Ticks = 1};
    return object.HandleAction(action);
}

} // namespace host
