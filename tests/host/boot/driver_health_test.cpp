#include "boot/boot_targets.h"
#include "boot/driver_health.h"
#include "boot/enumeration.h"
#include "boot/health_reporter.h"
#include "platform/board/settings.h"
#include "protocols/browser_variables.h"
#include "tests/host/support/board_test.h"
#include "uefi/standard_protocols/driver_health.h"
#include "uefi/variable.h"

namespace {

using namespace host;

constexpr CHAR16 ENTER = u'\r';
constexpr UINT16 VOLUME = 1;

class DriverHealth : public BoardTest {
public:
    DriverHealth() { StartDriverAndConsoles(); }

    // The reference board's RAID volume.
    void Choose(std::string_view settings, const std::vector<Key>& keys) {
        ApplyBoardSettings(settings);
        RefreshDriverHealthControllers(0);
        Machine.Keyboard.Type(keys);
        Machine.Cpu.Start([] { ProcessDriverHealthController(0, VOLUME); });
        ASSERT_TRUE(Machine.Cpu.RunUntil([this] { return Machine.Cpu.State() != RunState::Running; }));
    }

    // A driver of the test's own, which manages Disk.
    EFI_STATUS GetHealthStatus(EFI_HANDLE controller, EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* status,
                               EFI_DRIVER_HEALTH_HII_MESSAGE**, EFI_HII_HANDLE*) {
        *status = Status;
        return Disk != nullptr && controller == Disk->Handle && child == nullptr ? EFI_SUCCESS : EFI_UNSUPPORTED;
    }

    EFI_STATUS Repair(EFI_HANDLE, EFI_HANDLE, EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
        Status = EfiDriverHealthStatusHealthy;
        Disk->Put(u"\\LOADER.EFI", Machine.Images.Program([](const auto&) { return EFI_SUCCESS; }));
        return EFI_SUCCESS;
    }

    MemoryDisk* Disk = nullptr;
    EFI_DRIVER_HEALTH_STATUS Status = EfiDriverHealthStatusRepairRequired;
    Interface<EFI_DRIVER_HEALTH_PROTOCOL> Own{
        this, {Bind<&DriverHealth::GetHealthStatus>::Call, Bind<&DriverHealth::Repair>::Call}};
};

TEST_F(DriverHealth, ListsDriversAndControllersByWhateverNameTheyHave) {
    const auto controllers = [this](UINT16 driver) {
        RefreshDriverHealthControllers(driver);
        return Machine.Variables.Value<UINT64>(u"DrvHealthCtrlCnt", DrvHealthCtrlCntGuid);
    };
    // A protocol without an interface is no driver to count.
    Machine.Handles.Install(EFI_DRIVER_HEALTH_PROTOCOL::Guid, nullptr);
    Machine.Handles.Install(Own);
    EXPECT_EQ(GetDriverHealthItemText(0), u"Simulated RAID Driver     Healthy");
    EXPECT_TRUE(GetDriverHealthItemText(1)->starts_with(u"Driver At Handle "));
    EXPECT_EQ(GetDriverHealthItemText(2), std::nullopt);

    EXPECT_EQ(controllers(0), 2U);
    ApplyBoardSettings("health=4");
    EXPECT_EQ(GetDriverHealthControllerText(VOLUME), u"RAID Volume     Reconnect Required");
    ApplyBoardSettings("health=6");
    EXPECT_EQ(GetDriverHealthControllerText(VOLUME), u"RAID Volume");
    EXPECT_EQ(controllers(1), 0U);
    Disk = &Machine.AddDisk(Path::Sata(0));
    EXPECT_EQ(controllers(1), 1U);
    EXPECT_TRUE(GetDriverHealthControllerText(0)->ends_with(u" Child 0     Repair Required"));
}

TEST_F(DriverHealth, ARepairShowsTheMessagesThatFollowIt) {
    Choose("health=1", {ENTER});
    EXPECT_TRUE(Machine.Log.Drew("No problem was found."));
    EXPECT_EQ(GetDriverHealthControllerText(VOLUME), u"RAID Volume     Healthy");
}

TEST_F(DriverHealth, ARebootNeedsConfirming) {
    Choose("health=5", {SCAN_ESC});
    EXPECT_TRUE(Machine.Log.Drew("Proceed with Sytem Reboot"));
    EXPECT_FALSE(Machine.LastReset);
    Choose("health=5", {ENTER});
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
}

TEST_F(DriverHealth, AnImageThatDoesNotLoadIsTriedAgainAfterItsDriverHasRepairedTheDevice) {
    Disk = &Machine.AddDisk(Path::Sata(0));
    Machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE,
                          MakeLoadOption(u"System", Path::Sata(0).File(u"\\LOADER.EFI")));
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    EFI_HANDLE driver = Machine.Handles.Install(Own);
    EXPECT_NE(BootOptionByNumber(1), EFI_SUCCESS) << "the driver does not manage the disk yet";

    void* opened = nullptr;
    ASSERT_EQ(gBS->OpenProtocol(Disk->Handle, &EFI_BLOCK_IO_PROTOCOL::Guid, &opened, driver, Disk->Handle,
                                EFI_OPEN_PROTOCOL_BY_DRIVER),
              EFI_SUCCESS);
    EXPECT_EQ(BootOptionByNumber(1), EFI_SUCCESS);
}

TEST_F(DriverHealth, ARingOfDriversThatUseEachOtherEndsTheSearchForTheDevicesDriver) {
    Disk = &Machine.AddDisk(Path::Sata(0));
    constexpr EFI_GUID SERVICE = "5B4A6E1C-0D3F-4C2B-9A8E-7F6D5C4B3A29"_guid;
    static int service = 0;
    const EFI_HANDLE health = Machine.Handles.Install(Own);
    const EFI_HANDLE first = Machine.Handles.Install(SERVICE, &service);
    const EFI_HANDLE second = Machine.Handles.Install(SERVICE, &service);
    Machine.Handles.Install(SERVICE, &service, health);
    // The health driver's service is used by the first, whose is used by the second, whose is used by the first.
    for (const auto& [user, used] : {std::pair{first, health}, {second, first}, {first, second}}) {
        void* opened = nullptr;
        ASSERT_EQ(gBS->OpenProtocol(used, &SERVICE, &opened, user, used, EFI_OPEN_PROTOCOL_BY_DRIVER), EFI_SUCCESS);
    }
    EXPECT_EQ(RepairController(*DevicePath::Parse(Path::Sata(0))), EFI_UNSUPPORTED);
}

} // namespace
