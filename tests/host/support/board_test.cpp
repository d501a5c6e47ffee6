/*
 * Brings the simulated machine up in stages and feeds it keys, boot options and settings. The
 * platform comes first, then the driver, then the consoles, and the hand-shake runs last on the
 * simulated processor; two flags and the Hardware pointer keep a stage from running twice. Nothing
 * on that processor advances until Press or WaitForText lets it run.
 */
#include "tests/host/support/board_test.h"

#include "platform/board/board.h"
#include "platform/board/trace.h"
#include "platform/boot/languages.h"
#include "protocols/browser_variables.h"
#include "tests/host/support/generated_volume.h"
#include "uefi/format.h"
#include "uefi/variable.h"

namespace host {

std::vector<std::string>& BoardTrace() {
    // Static, so that the sink, a lambda without captures, can reach it.
    static std::vector<std::string> lines;
    return lines;
}

BoardTest::BoardTest() {
    AddGeneratedFiles(Machine.Volume);
    SetTraceSink([](std::string_view line) { BoardTrace().emplace_back(line); });
    SetTimeout(0xFFFF);
    Machine.Variables.SetValue(u"TavrikEasySetup", BoardVariableGuid, UINT8{0});
}

void BoardTest::InstallPlatform() {
    if (Hardware == nullptr) {
        EXPECT_EQ(PublishLanguages(), EFI_SUCCESS);
        InstallBoard();
        Hardware = new UnclaimedHardware;
    }
}

void BoardTest::StartDriverOnce() {
    // The flag is set before the work begins, so a later stage can call this again without harm.
    if (!std::exchange(DriverStarted, true)) {
        InstallPlatform();
        // The driver has to start without consoles, so that it sees them arrive in the next stage.
        Machine.DisconnectConsoles();
        if (IsError(Start())) {
            Fatal("the driver does not start");
        }
        InstallBoardForDevices();
    }
}

void BoardTest::StartDriverAndConsoles() {
    StartDriverOnce();
    if (!std::exchange(ConsolesConnected, true)) {
        Machine.ConnectConsoles();
    }
}

void BoardTest::PowerOn() {
    StartDriverOnce();
    // The consoles arrive on the processor too, because a prompt of the power-on screen may wait for a key.
    Machine.Cpu.Start([this] {
        StartDriverAndConsoles();
        HandShakeResult = PostManager().HandShake();
    });
}

void BoardTest::Press(const std::vector<Key>& keys) {
    Machine.Log.Clear();
    Machine.Console.Transcript.clear();
    Machine.Keyboard.Type(keys);
    // A processor that has stopped ends the wait too, since a key may be the one that ends the
    // run.
    EXPECT_TRUE(Machine.Cpu.RunUntil([this] { return Machine.Script.Finished() || Machine.Cpu.HasStopped(); }))
        << "nothing reads the keys";
    // Leaves time for the last key to take effect.
    Machine.Cpu.RunFor(Machine.Script.Pause);
}

bool BoardTest::WaitForText(std::string_view text, Duration limit) {
    return Machine.Cpu.RunUntil([&] { return Machine.Log.Drew(text) || Machine.Console.Transcript.contains(text); },
                                limit);
}

void BoardTest::SetTimeout(UINT16 seconds) {
    Machine.Variables.SetValue(u"Timeout", EFI_GLOBAL_VARIABLE, seconds);
}

void BoardTest::AddBootableOption(UINT16 number, EFI_STATUS result, UINT32 attributes) {
    const Path disk = Path::Sata(number);
    // The loader runs long after this call has returned, so it keeps copies of the number and the
    // result.
    Machine.AddDisk(disk).Put(u"\\LOADER.EFI", Machine.Images.Program([=, this](const auto&) {
        Booted.push_back(number);
        return result;
    }));
    // The variable's name is hexadecimal and the description decimal: option 10 is Boot000A,
    // "System 10".
    Machine.Variables.Set(Format(u"Boot%04X", number), EFI_GLOBAL_VARIABLE,
                          MakeLoadOption(Format(u"System %d", number), disk.File(u"\\LOADER.EFI"), attributes));
}

void BoardTest::SetBootOrder(const std::vector<UINT16>& order) {
    Machine.Variables.Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ElementBytes(order));
}

PostManagerProtocol& BoardTest::PostManager() {
    return *Machine.Handles.Find<PostManagerProtocol>();
}

} // namespace host
