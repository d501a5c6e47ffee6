// The other tests trust the host firmware in these things.
#include "tests/host/support/firmware_test.h"
#include "uefi/event.h"
#include "uefi/memory.h"
#include "uefi/text.h"

#include <sanitizer/lsan_interface.h>

namespace host {
namespace {

using HostFirmware = FirmwareTest;

TEST_F(HostFirmware, TimersFireOnTimeAndWaitForTheirLevel) {
    volatile bool fired = false;
    const auto timer = CreateTimer(TimerRelative, Seconds(2), SetFlagNotify, const_cast<bool*>(&fired));
    Machine.Events.Advance(1999ms);
    EXPECT_FALSE(fired);
    {
        // At this level the timer's notification is held back although its time has come. It runs
        // when the guard lowers the level at the end of the block.
        const TplGuard guard{TPL_CALLBACK};
        Machine.Events.Advance(1ms);
        EXPECT_FALSE(fired);
    }
    EXPECT_TRUE(fired);
}

TEST_F(HostFirmware, StartedCodeTakesTurnsWithTheTestAndStopsAtAReset) {
    String typed;
    Machine.Cpu.Start([&] {
        // Still owned when the reset comes, since ResetSystem does not return and the code is
        // abandoned in mid-call.
        const auto heldAtTheReset = Buffer<>::Allocate(16);
        for (EFI_INPUT_KEY key{}; key.ScanCode != SCAN_ESC;) {
            if (!IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) {
                typed += key.UnicodeChar;
            }
        }
        gRT->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
        typed = u"returned";
    });
    Machine.Keyboard.Type(u"ab");
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return typed == u"ab"; }));
    Machine.Keyboard.Press(SCAN_ESC);
    EXPECT_EQ(Machine.Cpu.RunToEnd(), RunState::Reset);
    EXPECT_EQ(Machine.LastReset, EfiResetWarm);
    // Escape adds its character too, so "ab" becomes three. Had the code run on after the reset,
    // the string would be "returned".
    EXPECT_EQ(typed.size(), 3);
}

TEST_F(HostFirmware, AWaitThatNothingEndsIsAFailure) {
    Machine.Cpu.HangLimit = 1s;
    UINTN index = 0;
    EXPECT_DEATH(Ignore(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index)), "hang");
}

TEST_F(HostFirmware, ALeakedPoolBlockIsSeen) {
    const auto leak = [] {
        // A stale pointer on the stack or in a register can hide a block from the leak checker,
        // but hardly all eight. The result of the check becomes the exit code, and EXPECT_DEATH
        // needs that to be other than 0.
        for (int count = 0; count < 8; ++count) {
            AllocatePool(100);
        }
        _exit(__lsan_do_recoverable_leak_check());
    };
    EXPECT_DEATH(leak(), "leaked");
}

TEST_F(HostFirmware, TheChosenAllocationFails) {
    // Counts from this call on and strikes once: the second allocation fails, the third works
    // again.
    Machine.Pool.Allocations.FailNth(2);
    EXPECT_TRUE(Buffer<>::Allocate(1));
    EXPECT_FALSE(TryMake<int>());
    EXPECT_TRUE(Buffer<>::Allocate(1));
}

TEST_F(HostFirmware, ConfigurationStringsHoldLittleEndianNumbers) {
    const UINT8 block[] = {1, 2, 0xAB, 4};
    CHAR16* progress = nullptr;
    CHAR16* result = nullptr;
    ASSERT_EQ(
        Machine.Routing.BlockToConfig(u"GUID=00&NAME=0041&PATH=00&OFFSET=1&WIDTH=0002", block, 4, &result, &progress),
        EFI_SUCCESS);
    const String configuration = TakePoolString(result);
    // Bytes 1 and 2 are 02 and AB, which make the number AB02. The way back writes those two bytes
    // and leaves the others at 0.
    EXPECT_EQ(ToUtf8(configuration), "GUID=00&NAME=0041&PATH=00&OFFSET=1&WIDTH=0002&VALUE=ab02");

    ByteVector target(4);
    UINTN size = target.size();
    ASSERT_EQ(Machine.Routing.ConfigToBlock(configuration.c_str(), target.data(), &size, &progress), EFI_SUCCESS);
    EXPECT_EQ(target, (ByteVector{0, 2, 0xAB, 0}));
}

} // namespace
} // namespace host
