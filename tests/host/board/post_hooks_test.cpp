// The board's handlers on the way from power-on to an operating system.
#include "board/before_boot.h"
#include "board/me_hot_keys.h"
#include "board/remote_boot.h"
#include "core/hardware.h"
#include "core/post_messages.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "protocols/browser_variables.h"
#include "protocols/console_control.h"
#include "protocols/legacy_region_copy.h"
#include "protocols/mebx_data.h"
#include "tests/host/board/hooks_fixture.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/disk_info.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

using namespace std::chrono_literals;

class PostHooksTest : public HooksTest {
public:
    bool Shown(std::string_view text) { return WaitForText(text, 100ms); }
    bool WaitForSetup() {
        return Machine.Cpu.RunUntil([] { return gPostStatus == POST_STATUS_SETUP; }, 5s);
    }

    const host::Key CtrlP{u'p', EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED};
};

TEST_F(PostHooksTest, TheDefaultsNoticeIgnoresOtherKeysAndF2EntersSetup) {
    ApplyBoardSettings("cmos_8238=90");
    PowerOn();
    ASSERT_TRUE(Shown("UEFI Defaults have been loaded"));
    Press({u'x', SCAN_F11});
    EXPECT_EQ(Logged("cmos"), 0);
    Press({SCAN_F2});
    EXPECT_TRUE(WaitForSetup());
    for (const char* token : {"8230", "8238", "8258", "8300"}) {
        EXPECT_EQ(Logged(std::string{"cmos "} + token + " = 00"), 1) << token;
    }
}

TEST_F(PostHooksTest, TheNoticesKeepTheirAnswersFromThePostKeys) {
    ApplyBoardSettings("cmos_8230=165\nboot_failure=00000101");
    PowerOn();
    // As if the timer that reads the POST keys fired between a key's arrival and the notice's look at it.
    const auto pressAndPoll = [this](UINT16 scanCode) {
        Machine.Keyboard.Press({scanCode});
        gPostKeyTimer.Signal();
        EXPECT_EQ(Machine.Keyboard.Waiting(), 1);
    };
    ASSERT_TRUE(Shown("CMOS Date/Time Not Set"));
    pressAndPoll(SCAN_F1);
    ASSERT_TRUE(Shown("failed to boot several times"));
    pressAndPoll(SCAN_DELETE);
    EXPECT_TRUE(Machine.Cpu.RunUntil([] { return gPostStatus == POST_STATUS_SETUP; }, 2s));
}

struct LanguageCase {
    const char* Language;
    const char* Notice;
    const char* Countdown;
};
class NoticeLanguageTest : public PostHooksTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(NoticeLanguageTest, SpeaksTheLanguageOfTheMachine) {
    Machine.Variables.Set(u"PlatformLang", EFI_GLOBAL_VARIABLE, ElementBytes(std::string_view{GetParam().Language}));
    ApplyBoardSettings("cmos_8230=165\nboot_failure=00000101");
    PowerOn();
    ASSERT_TRUE(Shown(GetParam().Notice));
    Press({SCAN_F1});
    EXPECT_TRUE(WaitForText(GetParam().Countdown, 2s));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NoticeLanguageTest,
    testing::Values(LanguageCase{"de-DE", "CMOS-Datum und -Uhrzeit sind nicht eingestellt", "den Start in 9 s fort."},
                    LanguageCase{"ja-JP", "CMOS の日付/時刻が設定されていません", "UEFI は 9 秒後に起動を続けます。"},
                    LanguageCase{"zh-chs", "未设置 CMOS 日期/时间", "否则 UEFI 将在 9 秒后继续启动。"}));

struct DiskCase {
    std::map<UINTN, UINT16> Words;
    bool Suppresses;
};
class MarkerDiskTest : public PostHooksTest, public testing::WithParamInterface<DiskCase> {};

TEST_P(MarkerDiskTest, OnlyAnAtaDiskOf32MebibytesSuppressesTheCmosNotice) {
    static EFI_DISK_INFO_PROTOCOL disk{.Identify = [](EFI_DISK_INFO_PROTOCOL*, void* data, UINT32*) EFIAPI {
        for (const auto& [word, value] : GetParam().Words) {
            static_cast<UINT16*>(data)[word] = value;
        }
        return EFI_SUCCESS;
    }};
    ASSERT_EQ(InstallOnNewHandle(disk), EFI_SUCCESS);
    ApplyBoardSettings("cmos_8230=165");
    PowerOn();
    EXPECT_EQ(Shown("CMOS Date/Time Not Set"), !GetParam().Suppresses);
    EXPECT_EQ(Logged("cmos"), 0);
}

INSTANTIATE_TEST_SUITE_P(Disks, MarkerDiskTest,
                         testing::Values(DiskCase{{{61, 1}}, true}, DiskCase{{{0, 0x8000}, {61, 1}}, false},
                                         DiskCase{{{61, 1}, {83, 0x400}, {101, 2}}, false},
                                         DiskCase{{{83, 0x400}, {100, 0x2000}, {106, 0x5000}, {117, 2048}}, true}));

// The first disk's answer unplugs the second, whose handle was listed before it went.
TEST_F(PostHooksTest, ADiskUnpluggedDuringTheMarkerSearchIsPassedOver) {
    static EFI_HANDLE unplugged = nullptr;
    static EFI_DISK_INFO_PROTOCOL first{.Identify = [](EFI_DISK_INFO_PROTOCOL*, void*, UINT32*) EFIAPI {
        host::Firmware::Current().Handles.Remove(EFI_DISK_INFO_PROTOCOL::Guid, unplugged);
        return EFI_DEVICE_ERROR;
    }};
    static EFI_DISK_INFO_PROTOCOL second{.Identify = [](EFI_DISK_INFO_PROTOCOL*, void* data, UINT32*) EFIAPI {
        static_cast<UINT16*>(data)[61] = 1;
        return EFI_SUCCESS;
    }};
    ASSERT_EQ(InstallOnNewHandle(first), EFI_SUCCESS);
    unplugged = Machine.Handles.Install(second);
    ApplyBoardSettings("cmos_8230=165");
    PowerOn();
    EXPECT_TRUE(Shown("CMOS Date/Time Not Set"));
}

TEST_F(PostHooksTest, TheFailureCountdownRewritesOneLineAndThenBoots) {
    ApplyBoardSettings("boot_failure=00010001");
    SetTimeout(0);
    AddTwoSystems();
    PowerOn();
    ASSERT_TRUE(Shown("failed to boot several times"));
    const auto line = [] {
        String text;
        for (const ScreenCell& cell : ScreenRow(gPostCursorRow)) {
            text += cell.Character;
        }
        return Narrow(Trim(text));
    };
    Machine.Cpu.RunFor(1500ms);
    EXPECT_EQ(line(), "Or UEFI will continue to boot after 9 seconds.");
    Machine.Cpu.RunFor(8s);
    EXPECT_EQ(line(), "Or UEFI will continue to boot after 1 seconds.");
    EXPECT_TRUE(Booted.empty());
    EXPECT_TRUE(WaitForText("Or UEFI will continue to boot now.", 1s));
    EXPECT_TRUE(WaitForBoot());
}

TEST_F(PostHooksTest, AnExcusedFailureGivesNoPromptButThePlatformMayStillAskForSetup) {
    ApplyBoardSettings("boot_failure=00010001010001");
    PowerOn();
    EXPECT_TRUE(WaitForSetup());
    EXPECT_FALSE(Shown("failed to boot"));
}

TEST_F(PostHooksTest, CtrlPActsOnceAndGivesTheScreenBackAfterMebx) {
    ApplyBoardSettings("managed=1");
    SetTimeout(5);
    AddTwoSystems();
    PowerOn();
    Press({CtrlP});
    EXPECT_TRUE(Shown("Entering MEBX setup menu ......"));
    auto* console = FindProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
    const auto mode = [console] {
        EFI_CONSOLE_CONTROL_SCREEN_MODE current{};
        Ignore(console->GetMode(console, &current, nullptr, nullptr));
        return current;
    };
    EXPECT_EQ(mode(), EfiConsoleControlScreenText);
    Press({CtrlP});
    EXPECT_FALSE(Shown("Entering MEBX"));
    ASSERT_EQ(SignalEventGroup(MebxEventGroupGuid), EFI_SUCCESS);
    EXPECT_EQ(mode(), EfiConsoleControlScreenGraphics);
    ASSERT_TRUE(WaitForBoot());
    EXPECT_EQ(Logged("me: requests 800"), 1);
}

TEST_F(PostHooksTest, EnteringSetupRemovesTheEngineKeys) {
    ApplyBoardSettings("managed=1\nremote=setup");
    PowerOn();
    ASSERT_TRUE(WaitForSetup());
    Press({CtrlP, {SCAN_F1, 0x3C}});
    auto* data = FindProtocol<MebxDataProtocol>();
    EXPECT_EQ(MEBX_REQUESTS.Get(*FindMebxRecord({reinterpret_cast<UINT8*>(data), data->TotalSize})), 0);
}

struct OfferCase {
    const char* Settings;
    bool Mebx;
    bool Assistance;
};
class EngineKeysTest : public PostHooksTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(EngineKeysTest, AreOfferedOnlyWhereTheyCanWork) {
    ApplyBoardSettings("managed=1");
    ApplyBoardSettings(GetParam().Settings);
    PowerOn();
    EXPECT_EQ(Shown("Press <CTRL + P> to Enter MEBX setup menu"), GetParam().Mebx);
    EXPECT_EQ(Shown("Press <CTRL + ALT + F1> Remote Assistance"), GetParam().Assistance);
}

INSTANTIATE_TEST_SUITE_P(Boards, EngineKeysTest,
                         testing::Values(OfferCase{"", true, true}, OfferCase{"me_mode=3", false, true},
                                         OfferCase{"mebx_requests=2048", false, true},
                                         OfferCase{"remote=console", false, false}));

TEST(MebxRecordTest, TheSearchStaysInsideTheBlock) {
    std::array<UINT8, 36 + 24 + 32> data{};
    data[30] = 2;
    data[36 + 2] = 24;
    data[60 + 2] = 32;
    SetupField<EFI_GUID>{60 + 8}.Set(data, "3F12AB6B-B04D-4824-BFB6-3EE75D020B84"_guid);
    EXPECT_EQ(FindMebxRecord(data)->data(), &data[60]);
    // One record too few, an empty first one, a last one that is too long and one that is too short for the requests.
    for (const auto& [offset, value] : {std::pair{30, 1}, {38, 0}, {62, 33}, {62, 31}}) {
        auto damaged = data;
        damaged[offset] = value;
        EXPECT_EQ(FindMebxRecord(damaged).Status(), EFI_NOT_FOUND) << offset;
    }
}

class RemoteBootTest : public PostHooksTest, public testing::WithParamInterface<std::pair<const char*, UINT16>> {};

TEST_P(RemoteBootTest, SteersTheBoot) {
    ApplyBoardSettings(std::string{"managed=1\nremote_option=2\nremote="} + GetParam().first);
    SetTimeout(0);
    AddTwoSystems();
    PowerOn();
    ASSERT_TRUE(WaitForBoot());
    EXPECT_EQ(Booted.front(), GetParam().second);
}

TEST_F(PostHooksTest, OnlyARedirectedBootHandsTheBootManagerToBootServices) {
    for (const char* wish : {"console", "boot"}) {
        ApplyBoardSettings(std::string{"managed=1\nremote="} + wish);
        InstallPlatform();
        SetBootManagerForRemoteBoot();
    }
    EXPECT_EQ(std::ranges::count(Machine.Variables.Written, u"BootManager"), 1);
    EXPECT_EQ(Machine.Variables.Get(u"BootManager", BootManagerGuid), (host::ByteVector{0xFF, 0xFF}));
    EXPECT_EQ(Machine.Variables.Find(u"BootManager", BootManagerGuid)->Attributes, VARIABLE_BS);
}

TEST_F(PostHooksTest, TheBoardHearsOfALoaderThatReturns) {
    SetTimeout(0);
    AddTwoSystems();
    PowerOn();
    ASSERT_TRUE(WaitForBoot());
    ASSERT_TRUE(Machine.Cpu.RunUntil([] { return Logged("after boot") != 0; }, 1s));
    const auto& trace = host::BoardTrace();
    const auto first = [&trace](std::string_view text) {
        return std::ranges::find_if(trace, [text](const std::string& line) { return line.ends_with(text); });
    };
    EXPECT_LT(first("before boot"), first("after boot"));
}

INSTANTIATE_TEST_SUITE_P(Wishes, RemoteBootTest,
                         testing::Values(std::pair{"console", 1}, std::pair{"control", 2}, std::pair{"command", 2}));

TEST_F(PostHooksTest, TheRootPointerIsCopiedForUefiAndErasedForLegacyOnlyWhenAllowed) {
    static std::array<UINT8, 36> rsdp{'R', 'S', 'D'};
    static std::array<UINT8, 36> copy{};
    static LegacyRegionCopyProtocol region{.Copy = [](const void* source, UINTN, UINTN size, LegacyRegionBlock* block)
                                                       EFIAPI {
                                                           std::memcpy(copy.data(), source, size);
                                                           *block = {copy.data(), size};
                                                           return EFI_SUCCESS;
                                                       }};
    ApplyBoardSettings("without=legacy_region");
    InstallPlatform();
    ASSERT_EQ(InstallOnNewHandle(region), EFI_SUCCESS);
    EXPECT_EQ(InitBoardLibrary(), EFI_NOT_FOUND);
    constexpr EFI_GUID ACPI_10 = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
    ASSERT_EQ(gBS->InstallConfigurationTable(&ACPI_10, rsdp.data()), EFI_SUCCESS);

    Machine.Variables.SetValue(u"Exitflag", ExitflagGuid, UINT8{0});
    EXPECT_EQ(InitBoardLibrary(), EFI_SUCCESS);
    EXPECT_EQ(copy[0], 0);
    Machine.Variables.Erase(u"Exitflag", ExitflagGuid);
    EXPECT_EQ(InitBoardLibrary(), EFI_SUCCESS);

    const auto survives = [this](UINT8 erase, UINT8 secureBoot) {
        Patch(0x1094, erase);
        Machine.Variables.SetValue(u"SecureBoot", EFI_GLOBAL_VARIABLE, secureBoot);
        EXPECT_EQ(ClearLegacyRsdpCopy(), EFI_SUCCESS);
        return copy == rsdp;
    };
    EXPECT_TRUE(survives(0, 0));
    EXPECT_TRUE(survives(1, 1));
    PciRegister<UINT8>{0x85}.Write(0x11);
    host::BoardTrace().clear();
    EXPECT_FALSE(survives(1, 0));
    EXPECT_EQ(host::BoardTrace(),
              (std::vector<std::string>{"board: pci 80 = 30", "board: pci 85 = 33", "board: pci 86 = 33",
                                        "board: pci 80 = 00", "board: pci 85 = 11", "board: pci 86 = 00"}));
}

} // namespace
