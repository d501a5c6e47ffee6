#include "boot/boot_targets.h"
#include "boot/enumeration.h"
#include "boot/image_search.h"
#include "boot/launch.h"
#include "core/board_info.h"
#include "core/post_state.h"
#include "forms/setup_commands.h"
#include "forms/system_access.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "graphics/boot_graphics_table.h"
#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/host/support/board_test.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/legacy_bios.h"
#include "uefi/standard_protocols/usb_io.h"
#include "uefi/variable.h"

namespace host {
namespace {

constexpr StatusCode READY_TO_BOOT{1, 0x03051001};
constexpr StatusCode LOAD_FAILED{0x80000002, 0x03051002};
constexpr StatusCode START_FAILED{0x80000002, 0x03051003};

HardDriveNode Partition(UINT32 number, UINT32 signature) {
    return {.PartitionNumber = number, .Signature = {signature}, .SignatureType = SIGNATURE_TYPE_GUID};
}

// Vendor 0x1234, product 0x5678, serial number "S1"; its class is that of its interface, as with any USB disk.
EFI_USB_IO_PROTOCOL gUsbStick{
    .UsbGetDeviceDescriptor =
        [](auto*, EFI_USB_DEVICE_DESCRIPTOR* descriptor) EFIAPI {
            *descriptor = {.IdVendor = 0x1234, .IdProduct = 0x5678, .StrSerialNumber = 3};
            return EFI_SUCCESS;
        },
    .UsbGetInterfaceDescriptor =
        [](auto*, EFI_USB_INTERFACE_DESCRIPTOR* descriptor) EFIAPI {
            *descriptor = {.InterfaceClass = 8, .InterfaceSubClass = 6, .InterfaceProtocol = 0x50};
            return EFI_SUCCESS;
        },
    .UsbGetStringDescriptor =
        [](auto*, UINT16, UINT8, CHAR16** text) EFIAPI {
            *text = static_cast<CHAR16*>(PoolCopy(BytesOf(u"S1")));
            return EFI_SUCCESS;
        },
    .UsbGetSupportedLanguages =
        [](auto*, UINT16** languages, UINT16* size) EFIAPI {
            static UINT16 english = 0x409;
            *languages = &english;
            *size = sizeof(english);
            return EFI_SUCCESS;
        },
};

// What a loader that is not the firmware's might try on what the setup password stands on, and what it got.
std::vector<EFI_STATUS> TryToTakeThePasswordsAway() {
    constexpr EFI_GUID PASSWORDS_VENDOR = "C6F3A1D8-27B9-4E54-8D30-5A91E7C2046B"_guid;
    const std::array<UINT8, 65> none{};
    const UINT8 zero = 0;
    return {DeleteVariable(u"SetupPasswords", PASSWORDS_VENDOR),
            WriteVariable(u"SetupPasswords", PASSWORDS_VENDOR, VARIABLE_NV_BS, ElementBytes(none)),
            WriteVariable(u"SystemAccess", SystemAccessGuid, VARIABLE_BS, BytesOf(zero)),
            WriteVariable(u"SetupPasswordPolicy", PasswordLockGuid, VARIABLE_NV_BS, BytesOf(zero)),
            DeleteVariable(u"SetupPasswordPolicy", PasswordLockGuid),
            DeleteVariable(u"PasswordsLocked", PasswordLockGuid)};
}

class Launch : public BoardTest {
public:
    Launch() {
        StartDriverAndConsoles();
        Machine.StatusCodes.clear();
    }

    ByteVector Program(const std::string& name, EFI_STATUS result = EFI_SUCCESS) {
        return Machine.Images.Program([=, this](const auto&) {
            Seen.push_back(name);
            return result;
        });
    }

    void Record(const EFI_GUID& signal, const std::string& name) {
        Machine.Handles.Watch(signal, [=, this] { Seen.push_back(name); });
    }

    static EFI_STATUS Boot(const Path& path) {
        return LaunchBootOption(*DevicePath::Parse(path), {}, LaunchErrors::Reported);
    }

    using Texts = std::vector<std::string>;
    Texts Seen;
};

TEST_F(Launch, AnImageRunsAtApplicationLevelWithItsOptionsAndBootCurrent) {
    const ByteVector options{1, 2, 3};
    Machine.AddDisk(Path::Sata(0)).Put(u"\\A.EFI", Machine.Images.Program([&](const EFI_LOADED_IMAGE_PROTOCOL& image) {
        Seen.emplace_back("image");
        EXPECT_EQ(ToVector({static_cast<UINT8*>(image.LoadOptions), image.LoadOptionsSize}), options);
        EXPECT_EQ(Machine.Variables.Value<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE), 0x1A);
        EXPECT_EQ(Machine.Variables.Find(u"BootCurrent", EFI_GLOBAL_VARIABLE)->Attributes, 6);
        EXPECT_EQ(Machine.Events.Tpl(), TPL_APPLICATION);
        EXPECT_EQ(gPostStatus, POST_STATUS_BOOTING);
        EXPECT_EQ(Machine.Display.Size(), (GraphicsDisplay::Resolution{800, 600}));
        // The options must outlast a rebuilding of the list.
        EXPECT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
        EXPECT_EQ(*static_cast<UINT8*>(image.LoadOptions), 1);
        return EFI_SUCCESS;
    }));
    Machine.Variables.Set(u"Boot001A", EFI_GLOBAL_VARIABLE,
                          MakeLoadOption(u"A", Path::Sata(0).File(u"\\A.EFI"), 1, options));
    Machine.Events.CreateListener([&] { Seen.emplace_back("ready"); }, "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid);
    Record(BootLaunchEventGuid, "launch");
    Record(BootReturnEventGuid, "return");
    gLogoResolution = Size{810, 610};
    gPostStatus = POST_STATUS_SETUP;
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);

    EXPECT_EQ(BootOptionByNumber(0x1B), EFI_NOT_FOUND);
    EXPECT_EQ(BootListItem(1, ListItems::Options), EFI_NOT_FOUND);
    EXPECT_EQ(BootListItem(1, ListItems::Devices), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(BootListItem(0, ListItems::Options), EFI_SUCCESS);
    EXPECT_EQ(Seen, (Texts{"ready", "launch", "image", "return"}));
    EXPECT_EQ(Machine.StatusCodes, std::vector{READY_TO_BOOT});
    EXPECT_FALSE(VariableExists(u"BootCurrent", EFI_GLOBAL_VARIABLE));
    EXPECT_EQ(gPostStatus, POST_STATUS_SETUP);

    const TplGuard fromANotify{TPL_CALLBACK};
    EXPECT_EQ(BootOptionByNumber(0x1A), EFI_SUCCESS);
    EXPECT_EQ(Machine.Events.Tpl(), TPL_CALLBACK);
}

TEST_F(Launch, ShortFormsAndBareDevicesFindTheirLoader) {
    Machine.AddDisk(Path::Sata(0).Add(Partition(1, 0xAA))).Put(u"\\A.EFI", Program("first partition"));
    Machine.AddDisk(Path::Sata(0).Add(Partition(2, 0xBB))).Put(DEFAULT_BOOT_FILE, Program("second partition"));
    // The stick itself has no loader; its partition has.
    EFI_HANDLE stick = Machine.Handles.Install(gUsbStick, Machine.AddDisk(Path::Usb(1)).Handle);
    MemoryDisk& partition = Machine.AddDisk(Path::Usb(1).Add(Partition(1, 0xCC)));
    partition.Put(DEFAULT_BOOT_FILE, Program("stick"));
    for (EFI_HANDLE user : {stick, partition.Handle}) {
        void* interface = nullptr;
        ASSERT_EQ(gBS->OpenProtocol(stick, &EFI_DISK_IO_PROTOCOL::Guid, &interface, gImageHandle, user,
                                    EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
                  EFI_SUCCESS);
    }
    const UsbWwidNode wwid{0, 0x1234, 0x5678};

    const std::pair<Path, Texts> cases[] = {
        {Path{}.Add(Partition(1, 0xAA)).File(u"\\A.EFI"), {"first partition"}},
        {Path{}.Add(Partition(2, 0xBB)), {"second partition"}},
        {Path{}.Add(Partition(2, 0xAA)).File(u"\\A.EFI"), {}},
        {Path::Sata(0).Add(Partition(2, 0xBB)), {"second partition"}},
        {Path::Sata(0).Add(Partition(2, 0xBB)).File(u"\\GONE.EFI"), {}},
        {Path{}.Add(UsbClassNode{0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF}), {"stick"}},
        {Path{}.Add(UsbClassNode{0x1234, 0xFFFF, 8, 6, 0xFF}), {"stick"}},
        {Path{}.Add(UsbClassNode{0xFFFF, 0xFFFF, 3, 0xFF, 0xFF}), {}},
        {Path{}.Add(UsbClassNode{0x1235, 0xFFFF, 0xFF, 0xFF, 0xFF}), {}},
        {Path{}.Add(wwid, ElementBytes(StringView{u"S1"})), {"stick"}},
        {Path{}.Add(wwid, ElementBytes(StringView{u"S"})), {}},
        {Path{}.Add(wwid), {}},
        {Path{}.Add(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, {}), {}},
        {Path{}, {}},
    };
    for (int index = 0; const auto& [path, expected] : cases) {
        SCOPED_TRACE(index++);
        Seen.clear();
        EXPECT_EQ(Boot(path), expected.empty() ? EFI_NOT_FOUND : EFI_SUCCESS);
        EXPECT_EQ(Seen, expected);
        EXPECT_EQ(Machine.StatusCodes.back(), expected.empty() ? LOAD_FAILED : READY_TO_BOOT);
        EXPECT_EQ(Machine.Images.LoadedImages(), 1);
    }
    EXPECT_GT(partition.BlockReads.Calls(), 0);
}

// The first stick's answer pulls out the second, whose handle was listed before it went.
TEST_F(Launch, AStickPulledOutDuringTheSearchIsPassedOver) {
    static EFI_HANDLE pulled = nullptr;
    static EFI_USB_IO_PROTOCOL first = gUsbStick;
    first.UsbGetDeviceDescriptor = [](EFI_USB_IO_PROTOCOL* usb, EFI_USB_DEVICE_DESCRIPTOR* descriptor) EFIAPI {
        Firmware::Current().Handles.Remove(EFI_USB_IO_PROTOCOL::Guid, pulled);
        return gUsbStick.UsbGetDeviceDescriptor(usb, descriptor);
    };
    Machine.Handles.Install(first, Machine.AddDisk(Path::Usb(1)).Handle);
    MemoryDisk& second = Machine.AddDisk(Path::Usb(2));
    second.Put(DEFAULT_BOOT_FILE, Program("pulled out"));
    pulled = Machine.Handles.Install(gUsbStick, second.Handle);
    void* interface = nullptr;
    ASSERT_EQ(gBS->OpenProtocol(pulled, &EFI_DISK_IO_PROTOCOL::Guid, &interface, gImageHandle, pulled,
                                EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER),
              EFI_SUCCESS);
    EXPECT_EQ(Boot(Path{}.Add(UsbClassNode{0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF})), EFI_NOT_FOUND);
    EXPECT_TRUE(Seen.empty());
}

TEST_F(Launch, SearchesGoOnQuietlyUntilAStartSucceeds) {
    EXPECT_EQ(BootFileFromAnyDevice(u"\\A.EFI"), EFI_UNSUPPORTED);
    Machine.AddDisk(Path::Sata(0));
    Machine.AddDisk(Path::Sata(1)).Put(u"\\A.EFI", Program("fails", EFI_ABORTED));
    Machine.AddDisk(Path::Sata(2)).Put(u"\\A.EFI", Program("works"));
    Machine.AddDisk(Path::Sata(3)).Put(u"\\A.EFI", Program("one too many"));
    EXPECT_EQ(BootFileFromAnyDevice(u"\\A.EFI"), EFI_SUCCESS);

    EXPECT_EQ(BootFvFile({1}), EFI_NOT_FOUND);
    Machine.AddVolume({2}).AddSection({1}, EFI_SECTION_PE32, Program("built in"));
    EXPECT_EQ(BootFvFile({1}), EFI_SUCCESS);
    EXPECT_EQ(Seen, (Texts{"fails", "works", "built in"}));
    EXPECT_EQ(Machine.StatusCodes, std::vector(Machine.StatusCodes.size(), READY_TO_BOOT));

    EXPECT_EQ(Boot(Path::Sata(1).File(u"\\A.EFI")), EFI_ABORTED);
    EXPECT_EQ(Machine.StatusCodes.back(), START_FAILED);
    EXPECT_EQ(Machine.Console.State.Attribute, 0x0F);
}

TEST_F(Launch, AShellGetsACleanScreenOnce) {
    Machine.AddDisk(Path::Usb(1)).Put(DEFAULT_BOOT_FILE, Machine.Images.Program([&](const auto&) {
        const UINTN clears = Machine.Console.Clears;
        Machine.Display.PixelsSent = 0;
        SignalGuidNotify("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid);
        SignalGuidNotify("47C7B223-C42A-11D2-8E57-00A0C969723B"_guid);
        EXPECT_EQ(Machine.Console.Clears, clears + 1);
        EXPECT_EQ(Machine.Display.PixelsSent, Machine.Display.Pixels().size());
        EXPECT_TRUE(Machine.Console.State.CursorVisible);
        return EFI_SUCCESS;
    }));
    const UINTN events = Machine.Events.OpenEvents();
    EXPECT_EQ(Boot(Path::Usb(1)), EFI_SUCCESS);
    EXPECT_LE(Machine.Events.OpenEvents(), events);
}

TEST_F(Launch, ABbsPathGoesToTheLegacyBiosOnATextScreen) {
    const Path group = Path{}.Add(BBS_DEVICE_PATH | 0x80, BBS_BBS_DP, BytesOf(BbsNode{2, 0}));
    Record(BootReturnEventGuid, "return");
    Machine.Handles.Remove(EFI_LEGACY_BIOS_PROTOCOL::Guid);
    EXPECT_EQ(Boot(group), EFI_NOT_FOUND);

    static EFI_LEGACY_BIOS_PROTOCOL bios{
        .LegacyBoot = [](auto*, const EFI_DEVICE_PATH_PROTOCOL*, UINT32, void*) EFIAPI {
            EXPECT_EQ(Firmware::Current().ConsoleControl.Mode, EfiConsoleControlScreenText);
            return EFI_DEVICE_ERROR;
        }};
    Machine.Handles.Install(bios);
    Machine.ConsoleControl.Mode = EfiConsoleControlScreenGraphics;
    EXPECT_EQ(Boot(group), EFI_DEVICE_ERROR);
    EXPECT_EQ(Seen, (Texts{"return", "return"}));
    EXPECT_EQ(Machine.Images.Loads.Calls(), 0);
}

TEST_F(Launch, WhatThePasswordStandsOnIsLockedBeforeAnImageStartsAndStaysSo) {
    SetSystemAccess(SYSTEM_ACCESS_USER);
    // Kept at start, from `Setup`.
    ASSERT_TRUE(Machine.Variables.Find(u"SetupPasswordPolicy", PasswordLockGuid));
    std::vector<EFI_STATUS> got;
    Machine.AddDisk(Path::Sata(0)).Put(u"\\A.EFI", Machine.Images.Program([&](const auto&) {
        got = TryToTakeThePasswordsAway();
        return EFI_SUCCESS;
    }));
    EXPECT_EQ(Boot(Path::Sata(0).File(u"\\A.EFI")), EFI_SUCCESS);

    EXPECT_EQ(got, std::vector(6, EFI_WRITE_PROTECTED));
    // Setup after the boot cannot change them either, until the next reset.
    EXPECT_EQ(TryToTakeThePasswordsAway(), std::vector(6, EFI_WRITE_PROTECTED));
    EXPECT_EQ(Machine.Variables.Value<UINT8>(u"SystemAccess", SystemAccessGuid), 1);
    // Every later launch finds the lock in place.
    EXPECT_EQ(Boot(Path::Sata(0).File(u"\\A.EFI")), EFI_SUCCESS);
}

TEST_F(Launch, NothingStartsWhileTheLockCannotBeSet) {
    Machine.AddDisk(Path::Sata(0)).Put(u"\\A.EFI", Program("started"));
    Machine.Variables.Set(u"PasswordsLocked", PasswordLockGuid, ByteVector{0}, VARIABLE_BS);
    EXPECT_EQ(Boot(Path::Sata(0).File(u"\\A.EFI")), EFI_SECURITY_VIOLATION);
    Machine.Variables.Erase(u"PasswordsLocked", PasswordLockGuid);
    Machine.Variables.Writes.FailAlways();
    EXPECT_EQ(Boot(Path::Sata(0).File(u"\\A.EFI")), EFI_SECURITY_VIOLATION);
    EXPECT_TRUE(Seen.empty());
}

// The lock costs this: setup after a boot that came back cannot change the passwords or the policy until reset, and
// says so instead of reporting them saved. Without setup's pages nobody routes `Setup` here, so its stored policy
// stays the one that the edits are told apart from.
TEST_F(Launch, ASaveAfterALaunchFailsForANewPasswordOrPolicyAndKeepsTheStoredOnes) {
    const auto stored = [&] { return ToVector(*GetVariableByIndex(VAR_INDEX_PASSWORDS)); };
    const auto kept = [&] { return Machine.Variables.Value<UINT8>(u"SetupPasswordPolicy", PasswordLockGuid); };
    const auto edit = [](UINT32 index, UINTN offset, UINT8 value) {
        ASSERT_EQ(gCurrentValues.Write(index, offset, BytesOf(value)), EFI_SUCCESS);
    };
    ASSERT_EQ(ReadSetupField(SETUP_PASSWORD_POLICY), 1);
    edit(VAR_INDEX_SETUP, SETUP_PASSWORD_POLICY.Offset, 2);
    edit(VAR_INDEX_PASSWORDS, 32, 'A');
    ASSERT_TRUE(SaveChanges(nullptr, nullptr));
    const ByteVector saved = stored();
    EXPECT_EQ(saved[32], 'A');
    EXPECT_EQ(kept(), 2);

    Machine.AddDisk(Path::Sata(0)).Put(u"\\A.EFI", Program("returns", EFI_ABORTED));
    EXPECT_EQ(Boot(Path::Sata(0).File(u"\\A.EFI")), EFI_ABORTED);
    edit(VAR_INDEX_PASSWORDS, 32, 'B');
    EXPECT_FALSE(SaveChanges(nullptr, nullptr));
    EXPECT_EQ(stored(), saved);
    edit(VAR_INDEX_PASSWORDS, 32, 'A');
    edit(VAR_INDEX_SETUP, SETUP_PASSWORD_POLICY.Offset, 0);
    EXPECT_FALSE(SaveChanges(nullptr, nullptr));
    EXPECT_EQ(kept(), 2);
    // What the password does not stand on is saved as before.
    edit(VAR_INDEX_SETUP, SETUP_PASSWORD_POLICY.Offset, 1);
    edit(VAR_INDEX_SETUP, SETUP_START_PAGE.Offset, 3);
    EXPECT_TRUE(SaveChanges(nullptr, nullptr));
    EXPECT_EQ(kept(), 2);
}

class LaunchWithoutPolicy : public BoardTest {};

TEST_F(LaunchWithoutPolicy, BootsAllTheSameWhereThePlatformCannotLock) {
    Machine.Variables.Policy.Enabled = false;
    StartDriverAndConsoles();
    bool started = false;
    Machine.AddDisk(Path::Sata(0)).Put(u"\\A.EFI", Machine.Images.Program([&](const auto&) {
        started = true;
        return EFI_SUCCESS;
    }));
    EXPECT_EQ(LaunchBootOption(*DevicePath::Parse(Path::Sata(0).File(u"\\A.EFI")), {}, LaunchErrors::Reported),
              EFI_SUCCESS);
    EXPECT_TRUE(started);
}

} // namespace
} // namespace host
