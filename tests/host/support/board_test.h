// The base of a fixture that powers a whole machine on: the reference board with its forms and simulated chips, the
// driver with its real strings, fonts and artwork, a keyboard and a pointer.
//
//     PowerOn();
//     Press({SCAN_DELETE});
//     ASSERT_TRUE(WaitForText("Exit"));
//     Machine.Display.SavePng("/tmp/setup.png");
#pragma once

#include "protocols/post_manager.h"
#include "tests/host/support/driver_test.h"
#include "tests/host/support/fake_pointer.h"
#include "tests/host/support/load_options.h"
#include "tests/host/support/unclaimed_hardware.h"

namespace host {

class BoardTest : public DriverTest {
public:
    BoardTest();

    // The three stages of powering on. Each runs those before it that have not run, so a test calls the one after
    // which it wants to change something, and then the last.
    // The board's drivers have run and written the default variables. Board settings come before this.
    void InstallPlatform();
    // The driver has started, and then the consoles have arrived.
    void StartDriverAndConsoles();
    // The hand-shake runs on Machine.Cpu, up to its first wait.
    void PowerOn();

    // Each key is pressed once the one before has been handled. What was drawn before is forgotten.
    void Press(const std::vector<Key>& keys);
    // For a text drawn in pixels or printed on the console.
    [[nodiscard]] bool WaitForText(std::string_view text, Duration limit = 30s);

    // 0xFFFF, to begin with: the power-on screen waits for a key.
    void SetTimeout(UINT16 seconds);
    // Writes Boot####, for a disk of its own whose loader adds `number` to Booted and returns `result`.
    void AddBootableOption(UINT16 number, EFI_STATUS result = EFI_SUCCESS, UINT32 attributes = 1);
    void SetBootOrder(const std::vector<UINT16>& order);

    PostManagerProtocol& PostManager();

    FakePointer& Pointer = *new FakePointer;
    // From InstallPlatform on.
    UnclaimedHardware* Hardware = nullptr;
    std::vector<UINT16> Booted;
    // Once the hand-shake has returned.
    std::optional<EFI_STATUS> HandShakeResult;

private:
    void StartDriverOnce();

    bool DriverStarted = false;
    bool ConsolesConnected = false;
};

// The lines of the reference platform's trace, such as "board: port 2E = 87".
std::vector<std::string>& BoardTrace();

} // namespace host
