// The board's handlers around saving and loading the defaults.
#include "board/base_clock.h"
#include "board/cpu_temperature_limit.h"
#include "board/saved_settings.h"
#include "core/hardware.h"
#include "core/hardware_monitor.h"
#include "forms/question_value.h"
#include "protocols/board_setup.h"
#include "protocols/me_interface.h"
#include "tests/host/board/hooks_fixture.h"
#include "uefi/variable.h"

namespace {

using SettingsHooksTest = HooksTest;

TEST_F(SettingsHooksTest, EpFollowsSetupAndIsWrittenOnlyWhenItDiffers) {
    Patch<UINT8>(1438, 1);
    Patch<UINT8>(1439, 2);
    Patch<UINT32>(1441, 0x06050403);
    Patch<UINT64>(1445, EP_MASK_A ^ 7);
    Patch<UINT64>(1453, EP_MASK_B ^ 8);
    EXPECT_EQ(MirrorEpVariable(), EFI_SUCCESS);
    EXPECT_EQ(MirrorEpVariable(), EFI_SUCCESS);
    EXPECT_EQ(std::ranges::count(Machine.Variables.Written, u"Ep"), 1);
    auto bytes = Machine.Variables.Get(u"Ep", EpVariableGuid);
    EXPECT_EQ(bytes, (host::ByteVector{0, 1, 2, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0,
                                       8, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 0, 0, 0, 0}));

    bytes[31] = 0xAA;
    Machine.Variables.Set(u"Ep", EpVariableGuid, bytes, VARIABLE_NV_BS);
    Patch<UINT8>(1439, bytes[2] = 9);
    EXPECT_EQ(MirrorEpVariable(), EFI_SUCCESS);
    EXPECT_EQ(Machine.Variables.Get(u"Ep", EpVariableGuid), bytes);
    EXPECT_EQ(Machine.Variables.Find(u"Ep", EpVariableGuid)->Attributes, VARIABLE_NV_BS);

    Machine.Variables.Reads.FailNth(1);
    EXPECT_EQ(MirrorEpVariable(), EFI_DEVICE_ERROR);
    EXPECT_EQ(Machine.Variables.Get(u"Ep", EpVariableGuid), bytes);

    Patch<UINT8>(1438, 0);
    EXPECT_EQ(MirrorEpVariable(), EFI_SUCCESS);
    EXPECT_EQ(Machine.Variables.Find(u"Ep", EpVariableGuid), nullptr);
}

TEST_F(SettingsHooksTest, TheEngineHearsOnlyOfAClockThatDiffersFromTheRunningOne) {
    struct Step {
        UINT16 Clock;
        UINT8 Spread;
        const char* Sent;
        UINT8 Cmos;
    };
    const Step steps[] = {
        {0, 2, nullptr, 0},
        {1025, 2, "102500000 Hz, spread 00 mode 4, flags 0008", 1},
        {1025, 0, nullptr, 1},
        {1025, 5, "102500000 Hz, spread 32", 1},
        {65535, 9, "250000000 Hz, spread 32", 1},
        {0, 2, "100000000 Hz, spread 0D", 1},
        {0, 1, nullptr, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(&step - steps);
        Patch(4142, step.Clock);
        Patch(4144, step.Spread);
        host::BoardTrace().clear();
        EXPECT_EQ(ApplyBclkSettings().value_or(0xFF), step.Cmos);
        EXPECT_EQ(Logged(step.Sent != nullptr ? step.Sent : "me: clock"), step.Sent != nullptr);
        EXPECT_EQ(Machine.Variables.Value<UINT8>(u"VekIccVariable", IccVariableGuid).value_or(0), step.Sent != nullptr);
    }
}

class EngineFaultTest : public HooksTest, public testing::WithParamInterface<std::pair<const char*, EFI_STATUS>> {};

TEST_P(EngineFaultTest, LeavesNoClaimThatTheClockHasChanged) {
    ApplyBoardSettings(GetParam().first);
    Patch<UINT16>(4142, 1100);
    StartDriverAndConsoles();
    EXPECT_EQ(ApplyBclkSettings().Status(), GetParam().second);
    EXPECT_EQ(Logged("me: clock") + Logged("port 73"), 0);
    EXPECT_FALSE(WereClockSettingsSent());
}

INSTANTIATE_TEST_SUITE_P(Faults, EngineFaultTest,
                         testing::Values(std::pair{"me_refuses=26", EFI_DEVICE_ERROR},
                                         std::pair{"me_refuses=27", EFI_DEVICE_ERROR},
                                         std::pair{"me_status=1", EFI_NOT_READY},
                                         std::pair{"me_disabled=protocol", EFI_UNSUPPORTED},
                                         std::pair{"me_disabled=hob", EFI_UNSUPPORTED}));

TEST_F(SettingsHooksTest, RaidAndBoardValuesComeWithTheDefaultsButNotWhenTheyAreDeclined) {
    ApplyBoardSettings("raid=0101010001\nsetup_values=000102030405060708090A0B0C0D0E0F10111213");
    EnterSetup();
    EXPECT_EQ(Logged("setup data prepared"), 1);
    const auto edited = [](std::initializer_list<UINTN> offsets) {
        std::vector<UINT64> values;
        for (const UINTN offset : offsets) {
            values.push_back(*GetQuestionNumber(VAR_INDEX_SETUP, offset, 1));
        }
        return values;
    };
    Press({SCAN_F9, SCAN_ESC});
    EXPECT_EQ(edited({4355, 3981}), (std::vector<UINT64>{0, 0}));
    Press({SCAN_F9, host::ENTER});
    EXPECT_EQ(edited({4251, 3954, 3962, 3966, 4355}), (std::vector<UINT64>{1, 1, 0, 1, 1}));
    EXPECT_EQ(edited({3981, 3982, 3983, 3984, 3985, 3986, 3987, 3988, 3989, 3990, 3991, 3992, 3993}),
              (std::vector<UINT64>{2, 4, 9, 10, 11, 1, 12, 13, 8, 3, 5, 14, 19}));
    Press({SCAN_F10, host::ENTER});
    EXPECT_EQ(Machine.Variables.Get(u"TavrikPlatformConfig", SetupVariableGuid).front(), 1);
}

TEST_F(SettingsHooksTest, TheTemperatureLimitGoesToBankSevenAndKeepsTheOtherSelectBits) {
    ApplyBoardSettings("cpu_brand=  Intel(R) Core(TM) i7-7700K CPU @ 4.20GHz\ntemperature_target=97");
    InstallPlatform();
    Port<UINT8>{0x295}.Write(0x4E);
    Port<UINT8>{0x296}.Write(0x88);
    SetSioCpuValue();
    Patch<UINT8>(4149, 70);
    SetSioCpuValue();
    SetSioTjMax();
    for (const char* line : {"limit 82", "limit 70", "limit 97"}) {
        EXPECT_EQ(Logged(line), 1) << line;
    }
    EXPECT_EQ(Logged("port 296 = 87"), 3);
}

TEST_F(SettingsHooksTest, TheSensorsReachTheirRegistersAndTheMonitorTab) {
    ApplyBoardSettings("cpu_temperature=455\nboard_temperature=-3\ncpu_voltage=1152\nfan_0=1234\nfan_5=165");
    EnterSetup();
    EXPECT_TRUE(WaitForText("16384 MB"));
    const std::pair<MonitorRegister, UINT8> registers[] = {
        {{1, 0x50}, 0x2D}, {{1, 0x51}, 0x80}, {{0, 0x27}, 0xFD}, {{4, 0x80}, 0x48},
        {{4, 0xC2}, 0x04}, {{4, 0xC3}, 0xD2}, {{4, 0xC0}, 0x00}, {{4, 0xC1}, 0xA5},
    };
    for (const auto& [source, value] : registers) {
        EXPECT_EQ(ReadMonitorRegister(source), value) << int{source.Index};
    }
    OpenTab("Monitor");
    for (const char* text : {"45.5 °C", "-3.0 °C", "1234 RPM", "1.152 V"}) {
        EXPECT_TRUE(WaitForText(text)) << text;
    }
}

} // namespace
