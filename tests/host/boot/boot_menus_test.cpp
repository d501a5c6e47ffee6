// The boot menu in its two forms, and the boot-device slots.
#include "boot/boot_now_list.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "driver/hook_table.h"
#include "graphics/video_modes.h"
#include "protocols/boot_device_slot.h"
#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/host/support/board_test.h"
#include "uefi/format.h"
#include "uefi/variable.h"

namespace {

using namespace host;
using Numbers = std::vector<UINT16>;

constexpr CHAR16 ENTER = u'\r';
constexpr CHAR16 TAB = u'\t';
constexpr UINT32 ACTIVE_AND_HIDDEN = 9;

class BootMenu : public BoardTest {
public:
    void AddOptions(UINT16 count) {
        for (UINT16 number = 0; number < count; ++number) {
            AddBootableOption(number);
        }
    }

    void Open() {
        PowerOn();
        Press({SCAN_F11});
    }

    void OpenTextMenu() {
        StartDriverAndConsoles();
        Hooks.ShowBootMenu = {};
        SetHookTable(Hooks);
        Open();
        ASSERT_TRUE(WaitForText("BBS MENU"));
    }

    HookTable Hooks = HOOK_TABLE;
};

TEST_F(BootMenu, BootsTheChosenEntryPastHiddenOnesAndComesBack) {
    AddOptions(17);
    AddBootableOption(3, EFI_SUCCESS, ACTIVE_AND_HIDDEN);
    Open();
    ASSERT_TRUE(WaitForText("Please select boot device:"));
    EXPECT_TRUE(Machine.Log.Drew("System 15"));
    EXPECT_FALSE(Machine.Log.Drew("System 16") || Machine.Log.Drew("System 3"));

    Press({SCAN_PAGE_DOWN, SCAN_DOWN, TAB, TAB, TAB});
    Press({ENTER});
    EXPECT_EQ(Booted, Numbers{16});
    EXPECT_EQ(Machine.Variables.Value<UINT32>(u"BbsPopupCalled", BbsPopupCalledGuid), 0x55AA55AAU);
    EXPECT_TRUE(WaitForText("Please select boot device:"));

    Press({TAB, ENTER});
    EXPECT_TRUE(Machine.Cpu.RunUntil([] { return gPostStatus == POST_STATUS_SETUP; }));
    EXPECT_EQ(Booted, Numbers{16});
}

TEST_F(BootMenu, BootDefaultFollowsTheBootOrderAtOnceEvenIfTheKeyCameBeforeTheWait) {
    AddOptions(3);
    SetBootOrder({2, 0, 1});
    StartDriverAndConsoles();
    Machine.Keyboard.Press(SCAN_F11);
    PowerOn();
    ASSERT_TRUE(WaitForText("Boot Default"));
    Press({TAB, TAB, ENTER});
    ASSERT_TRUE(Machine.Cpu.RunUntil([this] { return Booted.size() == 3; }));
    EXPECT_EQ(Booted, (Numbers{2, 0, 1}));
    EXPECT_FALSE(VariableExists(u"BbsPopupCalled", BbsPopupCalledGuid));
}

class BootMenuSizes : public BootMenu, public testing::WithParamInterface<Size> {};

// Down the middle of the first button: its outline ends that far above the window's lowest row.
TEST_P(BootMenuSizes, TheButtonsStandSixteenPixelsAboveTheFootOfTheWindow) {
    const Size screen = GetParam();
    Machine.Display.SetModes({{static_cast<UINT32>(screen.Width), static_cast<UINT32>(screen.Height)}});
    AddOptions(3);
    Open();
    ASSERT_TRUE(WaitForText("Boot Default"));
    const int x = screen.Width / 2 - 80;
    int outline = 0;
    int window = 0;
    for (int y = screen.Height / 2; y < screen.Height; ++y) {
        const UINT32 pixel = Machine.Display.At(x, y) & 0xFFFFFF;
        outline = pixel == 0x82858E ? y : outline;
        window = pixel == 0x900304 ? y : window;
    }
    EXPECT_EQ(window - outline, 16);
}

INSTANTIATE_TEST_SUITE_P(, BootMenuSizes, testing::Values(Size{1024, 768}, Size{1920, 1080}));

TEST_F(BootMenu, WithoutDevicesItOffersAReboot) {
    Open();
    ASSERT_TRUE(WaitForText("No boot device detected."));
    EXPECT_TRUE(Machine.Log.Drew("Information") && Machine.Log.Drew("Reboot"));
    Press({ENTER, TAB, TAB, ENTER});
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
}

TEST_F(BootMenu, AnEndlessNameIsCutToTheScreen) {
    Machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE, MakeLoadOption(String(5000, u'W'), Path::Usb(1)));
    Open();
    EXPECT_TRUE(WaitForText("WWW..."));
}

TEST_F(BootMenu, WithoutAGraphicScreenThereIsNoMenuAndTheBootGoesOn) {
    // A loader that keeps the machine, as an operating system would.
    const host::Path disk = host::Path::Sata(0);
    Machine.AddDisk(disk).Put(u"\\LOADER.EFI", Machine.Images.Program([this](const auto&) {
        Booted.push_back(0);
        for (;;) {
            Ignore(gBS->Stall(1'000'000));
        }
        return EFI_SUCCESS;
    }));
    Machine.Variables.Set(u"Boot0000", EFI_GLOBAL_VARIABLE, MakeLoadOption(u"System 0", disk.File(u"\\LOADER.EFI")));
    AddBootableOption(1);
    StartDriverAndConsoles();
    // A display that is not a device is no screen: as if the machine had none from the start.
    for (EFI_HANDLE card : Machine.Handles.HandlesWith(Machine.Display.Protocol.Guid)) {
        Machine.Handles.Remove(EFI_DEVICE_PATH_PROTOCOL::Guid, card);
    }
    LocateGraphicsOutput();
    Machine.Keyboard.Press(SCAN_F11);
    PowerOn();
    ASSERT_TRUE(Machine.Cpu.RunUntil([this] { return !Booted.empty(); }));
    EXPECT_EQ(Booted, Numbers{0});
    EXPECT_FALSE(Machine.Console.Transcript.contains("BBS MENU"));
}

TEST_F(BootMenu, TheTextMenuScrollsAndEscBootsItsFirstEntry) {
    AddOptions(13);
    AddBootableOption(0, EFI_SUCCESS, ACTIVE_AND_HIDDEN);
    const String longName = u"0123456789012345678901234567890123456789";
    Machine.Variables.Set(u"Boot0004", EFI_GLOBAL_VARIABLE, MakeLoadOption(longName, Path::Usb(1)));
    OpenTextMenu();
    const auto arrows = [this] {
        return String{Machine.Console.At(50, 10).Character, Machine.Console.At(50, 17).Character};
    };
    EXPECT_EQ(arrows(), u" ▼");
    EXPECT_TRUE(Machine.Console.Row(13).contains(" 0123456789012345678901234... "));
    EXPECT_EQ(gBootNowNames[3].Name, longName);

    Press(std::vector<Key>(9, SCAN_DOWN));
    EXPECT_TRUE(Machine.Console.Row(10).contains("System 3"));
    EXPECT_EQ(Machine.Console.At(20, 17).Attribute, 0x0F);
    EXPECT_EQ(arrows(), u"▲▼");
    Press(std::vector<Key>(3, SCAN_DOWN));
    EXPECT_EQ(arrows(), u"▲ ");
    Press({SCAN_UP, ENTER});
    Press({SCAN_DOWN, SCAN_ESC});
    EXPECT_EQ(Booted, (Numbers{11, 1}));
}

class BootSlots : public BoardTest {
public:
    static Path ShortForm(UINT16 number) {
        return Path{}.Add(HardDriveNode{.PartitionNumber = number, .SignatureType = SIGNATURE_TYPE_GUID});
    }

    // An installed system.
    void AddSystem(UINT16 number) {
        Machine
            .AddDisk(
                Path::Sata(number).Add(HardDriveNode{.PartitionNumber = number, .SignatureType = SIGNATURE_TYPE_GUID}))
            .Put(u"\\OS.EFI", Machine.Images.Program([=, this](const auto&) {
                Booted.push_back(number);
                return EFI_SUCCESS;
            }));
        Machine.Variables.Set(Format(u"Boot%04X", number), EFI_GLOBAL_VARIABLE,
                              MakeLoadOption(Format(u"System %d", number), ShortForm(number).File(u"\\OS.EFI")));
    }

    static ByteVector SlotValue(UINT16 system, const String& name, bool isDefault) {
        ByteVector value{1, 3, isDefault};
        Append(value, ElementBytes(name));
        value.resize(67);
        Append(value, ShortForm(system).File(u"\\OS.EFI"));
        value.resize(value.size() + 38);
        return value;
    }

    ByteVector Stored(UINT8 slot) { return Machine.Variables.Get(Format(u"TvkOP%02d", slot), BoardVariableGuid); }
    void Store(UINT8 slot, Bytes value) { Machine.Variables.Set(Format(u"TvkOP%02d", slot), BoardVariableGuid, value); }

    // Slot 0 is cut short and the device of slot 1 is missing; the others are systems 2 to 7, of which 6 is the
    // default.
    void Offer(UINT8 seconds) {
        InstallPlatform();
        ByteVector setup = Machine.Variables.Get(SETUP_VARIABLE_NAME, SetupVariableGuid);
        setup[4268] = 1;
        setup[4269] = seconds != 0;
        setup[4270] = seconds;
        Machine.Variables.Set(SETUP_VARIABLE_NAME, SetupVariableGuid, setup);
        for (UINT8 slot = 0; slot < 8; ++slot) {
            Store(slot, SlotValue(slot, Format(u"Card %d", slot), slot == 1 || slot == 3 || slot == 6));
            if (slot != 1) {
                AddSystem(slot);
            }
        }
        Store(0, Bytes{Stored(0)}.first(70));
        SetTimeout(0);
        PowerOn();
        ASSERT_TRUE(WaitForText("Please select the boot drive."));
    }

    std::optional<UINT16> FirstBoot() {
        return Machine.Cpu.RunUntil([this] { return !Booted.empty(); }) ? std::optional{Booted.front()} : std::nullopt;
    }
};

TEST_F(BootSlots, TheCountdownBootsTheLastDefaultSlot) {
    Offer(3);
    EXPECT_TRUE(Machine.Log.Drew("Card 3") && Machine.Log.Drew("Card 6"));
    EXPECT_FALSE(Machine.Log.Drew("Card 2") || Machine.Log.Drew("Card 7"));
    EXPECT_TRUE(WaitForText("after 1 seconds"));
    EXPECT_TRUE(WaitForText("continue to boot now"));
    EXPECT_EQ(FirstBoot(), 6);
}

TEST_F(BootSlots, ACountdownWithoutATimerBootsTheDefaultAtOnce) {
    Machine.Events.RefuseTimer = [](EFI_TIMER_DELAY delay, UINT64 time) {
        return delay == TimerPeriodic && time == 10'000'000;
    };
    Offer(3);
    EXPECT_FALSE(Machine.Log.Drew("after 3 seconds"));
    EXPECT_EQ(FirstBoot(), 6);
}

TEST_F(BootSlots, AKeyStopsTheCountdownAndEscStillMeansTheDefault) {
    Offer(2);
    Press({SCAN_HOME});
    EXPECT_TRUE(Machine.Log.Drew("Card 2"));
    EXPECT_EQ(FirstBoot(), std::nullopt);
    Press({SCAN_ESC});
    EXPECT_EQ(FirstBoot(), 6);
}

TEST_F(BootSlots, ThePointerScrollsAndChooses) {
    Offer(0);
    Pointer.Click({965, 360});
    ASSERT_TRUE(WaitForText("Card 7"));
    Pointer.Click({200, 360});
    EXPECT_EQ(FirstBoot(), 4);
}

TEST_F(BootSlots, EnterChoosesOnAScreenTooSmallForTheRow) {
    Machine.Display.SetModes({{640, 480}});
    Offer(5);
    Press({SCAN_END, SCAN_RIGHT, SCAN_LEFT, SCAN_LEFT, ENTER});
    EXPECT_EQ(FirstBoot(), 5);
}

TEST_F(BootSlots, ThePageInSetupFillsMarksRenamesAndDeletes) {
    AddBootableOption(0);
    AddSystem(1);
    AddSystem(2);
    Store(5, SlotValue(1, u"Work", true));
    PowerOn();
    // Like setup, the boot menu has the slots published and a screen up.
    Press({SCAN_F11});
    auto& board = *Machine.Handles.Find<BootDeviceSlotProtocol>();
    EXPECT_EQ(String{board.Mirrors[5].Description}, u"System 1");
    EXPECT_EQ(board.SelectDevice(8), EFI_INVALID_PARAMETER);
    const auto edit = [&](UINT8 slot, const std::vector<Key>& keys) {
        Machine.Keyboard.Type(keys);
        return board.SelectDevice(slot);
    };

    EXPECT_EQ(edit(2, {ENTER, ENTER}), EFI_SUCCESS);
    EXPECT_EQ(Stored(2), SlotValue(2, u"Boot Device 3", false));
    EXPECT_EQ(edit(3, {ENTER}), EFI_SUCCESS);
    EXPECT_TRUE(Machine.Log.Drew("No more boot device is supported"));
    EXPECT_EQ(edit(2, {ENTER}), EFI_SUCCESS);
    EXPECT_EQ(Stored(5), SlotValue(1, u"Work", false));
    EXPECT_EQ(edit(2, {SCAN_DOWN, SCAN_DOWN, ENTER, u'X', ENTER}), EFI_SUCCESS);
    EXPECT_EQ(Stored(2), SlotValue(2, u"X", true));

    Machine.Variables.Locked.emplace_back(u"TvkOP05");
    EXPECT_EQ(edit(5, {SCAN_DOWN, ENTER}), EFI_WRITE_PROTECTED);
    EXPECT_EQ(String{board.Mirrors[5].Name}, u"Work");
    EXPECT_EQ(edit(2, {SCAN_DOWN, ENTER}), EFI_SUCCESS);
    EXPECT_TRUE(Stored(2).empty());
    EXPECT_EQ(board.Mirrors[2].Name[0], 0);

    // The operating system may delete a slot while the page still shows it: renaming it then makes nothing.
    Machine.Variables.Locked.clear();
    Machine.Variables.Erase(u"TvkOP05", BoardVariableGuid);
    EXPECT_EQ(edit(5, {SCAN_DOWN, SCAN_DOWN, ENTER}), EFI_NOT_FOUND);
    EXPECT_TRUE(Stored(5).empty());
}

} // namespace
