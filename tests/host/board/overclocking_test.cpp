// Finding and applying the overclocking preset, and the straps that follow the clock settings.
#include "board/cpu_brand.h"
#include "board/cpu_oc_presets.h"
#include "board/cpu_straps.h"
#include "board/display_adapters.h"
#include "easymode/cpu_quick_oc.h"
#include "forms/question_value.h"
#include "post/boot_flow.h"
#include "protocols/boot_flow.h"
#include "protocols/cpu_oc_preset.h"
#include "tests/host/board/hooks_fixture.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

using OverclockingTest = HooksTest;

TEST_F(OverclockingTest, TheNominalRatioComesFromTheBrand) {
    const std::pair<const char*, UINT32> cases[] = {
        {"CPU @ 3.40GHz", 34}, {"CPU  3400MHz", 34}, {"4.00GHz", 40}, {"i7-980 3.3GHz", 33},
        {"CPU 800MHz", 8},     {"CPU GHz", 0},       {"CPU 3400", 0}, {"", 0},
    };
    for (const auto& [brand, ratio] : cases) {
        EXPECT_EQ(GetNominalCpuRatio(brand), ratio) << brand;
    }
}

struct DetectionCase {
    const char* Settings;
    host::ByteVector Config;
    UINT16 BaseClock; // 0: no preset is handed over
};
class DetectionTest : public HooksTest, public testing::WithParamInterface<DetectionCase> {};

TEST_P(DetectionTest, RecordsThePreset) {
    ApplyBoardSettings(GetParam().Settings);
    InstallPlatform();
    Machine.Variables.Set(u"EzConfigData", SetupVariableGuid, host::ByteVector{9, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(DetectCpuOcPreset(), EFI_SUCCESS);
    EXPECT_EQ(Machine.Variables.Get(u"EzConfigData", SetupVariableGuid), GetParam().Config);
    const CpuOcPreset* preset = FindProtocol<CpuOcPresetProtocol>()->Preset;
    ASSERT_EQ(preset != nullptr, GetParam().BaseClock != 0);
    if (preset != nullptr) {
        const Bytes bytes = BytesOf(*preset);
        EXPECT_EQ(SetupField<UINT16>{16}.Get(bytes), GetParam().BaseClock);
        EXPECT_EQ((std::array{bytes[10], bytes[12], bytes[28]}), (std::array<UINT8, 3>{1, 0xFF, 3}));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DetectionTest,
                         testing::Values(DetectionCase{"cpu_brand=i7-6700 CPU", {1, 1, 2, 3, 4, 1, 2}, 1290},
                                         DetectionCase{
                                             "cpu_brand=G3900T\ndisplay_adapter=8", {1, 1, 2, 3, 4, 1, 25}, 1100},
                                         DetectionCase{"without=cpu_info", {1, 1, 2, 3, 4, 1, 0}, 1100},
                                         DetectionCase{"overclocking_bins=7", {1, 1, 2, 3, 4, 5, 6}, 0},
                                         DetectionCase{"display_adapter=3", {0, 1, 2, 3, 4, 5, 6}, 0}));

TEST_F(OverclockingTest, OnlyBridgesAreFollowedAndEachBusOnce) {
    ApplyBoardSettings("display_adapter=5");
    InstallPlatform();
    const auto put = [](UINT8 bus, UINT8 device, UINT16 kind, UINT8 secondary) {
        PciRegister<UINT16>{PciAddress(bus, device, 0, 0x0A)}.Write(kind);
        PciRegister<UINT8>{PciAddress(bus, device, 0, 0x19)}.Write(secondary);
    };
    put(1, 0, 0x0108, 5);
    put(2, 0, 0x0604, 3);
    put(3, 0, 0x0604, 2);
    EXPECT_EQ(CountDisplayAdapters(), 0);
    put(3, 31, 0x0604, 5);
    EXPECT_EQ(CountDisplayAdapters(), 1);
}

TEST_F(OverclockingTest, AnUnknownFourGigahertzModelIsTakenToFourPointTwo) {
    ApplyBoardSettings("cpu_brand=Other @ 4.00GHz");
    Machine.Variables.SetValue(u"BootFlow", BootFlowGuid, BOOT_FLOW_HOOK_12, VARIABLE_BS);
    PowerOn();
    EXPECT_EQ(Machine.Cpu.RunToEnd(), host::RunState::Reset);
    EXPECT_EQ(Stored<UINT16>(0x102E), 1050);
    EXPECT_EQ(Stored<UINT16>(0x10C2), 100);
    EXPECT_EQ(Stored<UINT8>(0x10CF), 1);
}

TEST_F(OverclockingTest, AStoredRequestIsTakenBackBeforeTheResetEvenWhenSetupCannotBeWritten) {
    struct Carrier {
        StringView Name;
        const EFI_GUID& Guid;
        UINT32 Attributes;
    };
    // The firmware's own request lasts for one boot; the board's TPM code may keep its own across resets.
    const Carrier carriers[] = {{u"BootFlow", BootFlowGuid, VARIABLE_BS},
                                {u"TPMBootFlow", TpmBootFlowGuid, VARIABLE_NV_BS}};
    ApplyBoardSettings("cpu_brand=i5-6600T");
    InstallPlatform();
    ASSERT_EQ(DetectCpuOcPreset(), EFI_SUCCESS);
    Machine.Variables.Locked.push_back(u"Setup");
    for (const Carrier& carrier : carriers) {
        Machine.Variables.SetValue(carrier.Name, carrier.Guid, BOOT_FLOW_HOOK_12, carrier.Attributes);
        EXPECT_EQ(Machine.Cpu.Run([] { Ignore(ApplyCpuOcPreset(BootFlowRecord{BOOT_FLOW_HOOK_12})); }),
                  host::RunState::Reset);
        EXPECT_EQ(Stored<UINT16>(0x102E), 0);
        EXPECT_EQ(Machine.Variables.Find(carrier.Name, carrier.Guid), nullptr);
    }
}

TEST_F(OverclockingTest, TheQuickSwitchAppliesThePresetAndTakesOnlyThatBack) {
    ApplyBoardSettings("cpu_brand=i5-6400T");
    Patch<UINT16>(0x102E, 1030);
    EnterSetup();
    EXPECT_TRUE(IsCpuQuickOcSupported());
    const auto clockAfter = [](UINT8 setting) {
        EXPECT_EQ(SetQuestionNumber(VAR_INDEX_SETUP, 4298, 1, setting), EFI_SUCCESS);
        RunLoadOptimizedCpuOc();
        EXPECT_EQ(GetCpuQuickOcSetting(), setting);
        return *GetQuestionNumber(VAR_INDEX_SETUP, 0x102E, 2);
    };
    EXPECT_EQ(clockAfter(0), 1030);
    EXPECT_EQ(clockAfter(1), 1400);
    EXPECT_EQ(clockAfter(0), 0);
}

struct StrapCase {
    UINT16 EntryClock;
    UINT16 Clock;
    std::map<UINTN, UINT8> Cpu;
    std::vector<std::string> Log;
};
class StrapTest : public HooksTest, public testing::WithParamInterface<StrapCase> {};

TEST_P(StrapTest, FollowTheSavedSettings) {
    ApplyBoardSettings("cpu_brand=CPU @ 4.00GHz\noverclocking_bins=1");
    Patch(0x102E, GetParam().EntryClock);
    Patch<UINT8>(0x4B8, 1, u"CpuSetup", CpuSetupGuid);
    CacheSetupVariables();
    Patch(0x102E, GetParam().Clock);
    for (const auto& [offset, value] : GetParam().Cpu) {
        Patch(offset, value, u"CpuSetup", CpuSetupGuid);
    }
    host::BoardTrace().clear();
    EXPECT_EQ(InitCpuClockSettings(), EFI_SUCCESS);
    for (std::string& line : host::BoardTrace()) {
        line.erase(0, line.find(' ') + 1);
    }
    EXPECT_EQ(host::BoardTrace(), GetParam().Log);
}

constexpr const char* COMMIT = "memory FE0100F4 = 01";
INSTANTIATE_TEST_SUITE_P(
    Settings, StrapTest,
    testing::Values(
        StrapCase{0, 1250, {}, {"msr 194 = 0000000000032000", "memory FE0100F8 = 1800", COMMIT, "reset type 0"}},
        StrapCase{
            0, 2300, {{0x4B8, 0}}, {"msr 194 = 0000000000030800", "memory FE0100F8 = 0200", COMMIT, "reset type 0"}},
        StrapCase{0,
                  0,
                  {{0x683, 2}, {0x595, 39}},
                  {"msr 194 = 0000000000032700", "memory FE0100F8 = 19C0", COMMIT, "reset type 0"}},
        StrapCase{0, 0, {{0x683, 1}, {0x684, 40}, {0x4B2, 3}}, {"memory FE0100F8 = 1006", COMMIT, "reset type 3"}},
        StrapCase{0, 0, {{0x5BB, 2}}, {"memory FE0000EC = 00000002", "memory FE0100F8 = 1000", COMMIT, "reset type 3"}},
        StrapCase{1250, 0, {}, {"reset type 0"}}));

TEST_F(OverclockingTest, NothingIsWrittenThroughAnAbsentOrUnassignedController) {
    Patch<UINT8>(0x5BB, 1, u"CpuSetup", CpuSetupGuid);
    PciRegister<UINT32>{PciAddress(0, 0x1F, 2)}.Write(0xFFFFFFFF);
    PciRegister<UINT32>{PciAddress(0, 0x1F, 5, 0x10)}.Write(4);
    EXPECT_EQ(InitCpuClockSettings(), EFI_SUCCESS);
    EXPECT_EQ(Logged("memory"), 0);
    EXPECT_TRUE(Hardware->Registers.empty());
}

} // namespace
