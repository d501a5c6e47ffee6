// The order, the priorities and the names of legacy devices, against a BIOS whose table the test writes.
#include "boot/bbs_names.h"
#include "boot/boot_targets.h"
#include "boot/enumeration.h"
#include "boot/legacy_groups.h"
#include "boot/load_option_list.h"
#include "forms/variable_cache.h"
#include "platform/board/simulated_chip.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_signals.h"
#include "tests/host/support/board_test.h"
#include "uefi/format.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

using namespace host;
using Words = std::vector<UINT16>;

constexpr UINT16 NEVER = BBS_DO_NOT_BOOT_FROM;
constexpr UINT16 UNRANKED = BBS_UNPRIORITIZED_ENTRY;

BBS_TABLE gTable[8];
HDD_INFO gChannel;

class LegacyDevices : public BoardTest, public SimulatedChip {
public:
    LegacyDevices() {
        StartDriverAndConsoles();
        Machine.Handles.Install(Bios);
        AttachChip(*this, HardwareSpace::Memory, 0xC8000, 0x100);
        for (UINT16 index = 0; index < std::size(gTable); ++index) {
            gTable[index] = {.BootPriority = UNRANKED,
                             .DeviceType = BBS_HARDDISK,
                             .DeviceHandle = Machine.Handles.InstallPath(Path::Sata(index))};
        }
    }

    void AddGroup(UINT16 number, UINT16 type, Bytes madeFor = {}) {
        ByteVector paths = ToVector(Path{}.Add(BbsNode{type}));
        Append(paths, madeFor);
        Machine.Variables.Set(Format(u"Boot%04X", number), EFI_GLOBAL_VARIABLE, MakeLoadOption(u"Group", paths));
    }

    // As 16-bit words: a type is two of them.
    void Enumerate(const Words& legacyOrder) {
        Machine.Variables.Set(u"LegacyDevOrder", LegacyDevOrderGuid, ElementBytes(legacyOrder));
        ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    }

    void Disable(UINT16 index) { Machine.Variables.Set(u"DisabledDevs", BootManagerGuid, Path::Sata(index)); }
    Words StoredOrder() { return Machine.Variables.Get<UINT16>(u"LegacyDevOrder", LegacyDevOrderGuid); }

    static Words Priorities() {
        Words priorities;
        for (const BBS_TABLE& entry : gTable) {
            priorities.push_back(UINT16{entry.BootPriority});
        }
        return priorities;
    }

    UINT64 Read(HardwareSpace, UINT64 address, UINTN) override { return Description.c_str()[address - 0xC8000]; }
    void Write(HardwareSpace, UINT64, UINTN, UINT64) override {}

    std::string Description;
    EFI_LEGACY_BIOS_PROTOCOL Bios{.LegacyBoot = [](EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, UINT32,
                                                   void*) EFIAPI { return EFI_UNSUPPORTED; },
                                  .GetBbsInfo =
                                      [](EFI_LEGACY_BIOS_PROTOCOL*, UINT16* channels, HDD_INFO** channel, UINT16* count,
                                         BBS_TABLE** table) EFIAPI {
                                          *channels = 1;
                                          *channel = &gChannel;
                                          *count = std::size(gTable);
                                          *table = gTable;
                                          return EFI_SUCCESS;
                                      }};
};

TEST_F(LegacyDevices, ADeviceStaysDisabledOnlyWhileItIsListedAndNeverInANetworkGroup) {
    AddGroup(1, BBS_HARDDISK);
    Enumerate({2, 0, 8, 0xFF03, 5, 7});
    EXPECT_EQ(StoredOrder(), (Words{2, 0, 8, 3, 5, 7}));
    Disable(3);
    Enumerate({2, 0, 8, 0xFF03, 5, 7});
    EXPECT_EQ(StoredOrder(), (Words{2, 0, 8, 5, 7, 0xFF03}));
    AddGroup(1, BBS_EMBED_NETWORK);
    Enumerate({6, 0, 6, 0xFF03, 5});
    EXPECT_EQ(StoredOrder(), (Words{6, 0, 6, 3, 5}));
}

TEST_F(LegacyDevices, EntriesFollowTheBootOrderAndAGroupWithoutOneLeavesIt) {
    AddGroup(1, BBS_HARDDISK);
    AddGroup(2, BBS_CDROM);
    AddGroup(3, BBS_HARDDISK, Path::Sata(6));
    AddGroup(4, BBS_USB);
    AddBootableOption(9);
    SetBootOrder({2, 4, 9, 3, 1});
    // The ACPI node that begins each device's path has the type 2, which makes any hard-drive entry match.
    Enumerate({2, 0, 4, 5, 1, 0, 4, 0, 2, 0, 4, 6, 3, 0, 4, 4});
    EXPECT_EQ(StoredOrder(), (Words{3, 0, 4, 4, 2, 0, 4, 5, 2, 0, 4, 6}));
    EXPECT_EQ(Machine.Variables.Get<UINT16>(u"BootOrder", EFI_GLOBAL_VARIABLE), (Words{2, 9, 3, 1}));
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"LegacyDev", LegacyDevOrderGuid), 3);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"LegacyGroup", LegacyDevOrderGuid), 0);

    AddGroup(5, BBS_CDROM, Path::Sata(7));
    SetBootOrder({5, 2});
    Enumerate({3, 0, 4, 4, 3, 0, 4, 7});
    EXPECT_EQ(StoredOrder(), (Words{3, 0, 4, 7, 3, 0, 4, 4})) << "an option made for a device takes that one's entry";
}

TEST_F(LegacyDevices, AnOverrunningEntryChangesNothingAndIndicesBeyondTheTableAreDropped) {
    AddGroup(1, BBS_HARDDISK);
    const Words overrunning{3, 0, 4, 4, 2, 0, 10, 5};
    Enumerate(overrunning);
    EXPECT_EQ(StoredOrder(), overrunning);
    EXPECT_TRUE(FindBootOption(1)->Devices.empty());
    EXPECT_FALSE(VariableExists(u"LegacyDev", LegacyDevOrderGuid));
    Enumerate({2, 0, 10, 200, 5, 0xFF08, 5});
    EXPECT_EQ(StoredOrder(), (Words{2, 0, 4, 5}));
}

TEST_F(LegacyDevices, TheBiosTriesWhatWasChosenFirstAndThenTheOtherEnabledDevices) {
    AddGroup(1, BBS_HARDDISK);
    AddGroup(2, BBS_CDROM);
    SetBootOrder({2, 1});
    Disable(3);
    gTable[0].BootPriority = BBS_IGNORE_ENTRY;
    Enumerate({2, 0, 8, 1, 2, 0xFF03, 3, 0, 4, 4});
    const auto expected = [](Words ranks) {
        ranks.insert(ranks.begin(), BBS_IGNORE_ENTRY);
        ranks.resize(std::size(gTable), UNRANKED);
        return ranks;
    };

    Ignore(BootOptionByNumber(2, Words{2, 1}));
    EXPECT_EQ(Priorities(), expected({1, 2, NEVER, 0}));
    Ignore(BootOptionByNumber(1));
    EXPECT_EQ(Priorities(), expected({0, 1, NEVER, UNRANKED}));
    Ignore(BootListItem(1, ListItems::Devices));
    EXPECT_EQ(Priorities(), expected({2, 0, NEVER, 1}));
    Ignore(BootListItem(0, ListItems::Options));
    EXPECT_EQ(Priorities(), expected({0, 1, NEVER, 2}));
    Ignore(BootListItem(2, ListItems::Devices));
    EXPECT_EQ(Priorities(), expected({2, 3, 0, 1})) << "a disabled device can still be chosen in the menu";
}

TEST_F(LegacyDevices, TheDefaultOrderTakesTheShapeOfTheBootOrderAndNamesTheGroup) {
    AddGroup(1, BBS_HARDDISK);
    AddGroup(2, BBS_CDROM);
    SetBootOrder({2, 1});
    Disable(4);
    Enumerate({2, 0, 6, 2, 1, 3, 0, 4, 0xFF04});
    EXPECT_EQ(GetLegacyDevOrderName(*FindBootOption(1)), u"USB SATA Device 2 HDD");
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    EXPECT_EQ(GetLegacyDevOrderName(*FindBootOption(2)), u"Disabled in BBS Order");
    BootOption withoutDevices = *FindBootOption(2);
    withoutDevices.Devices.clear();
    EXPECT_EQ(GetLegacyDevOrderName(withoutDevices), u"Disabled in BBS Order");

    int signals = 0;
    Machine.Handles.Watch(BootOrderChangedEventGuid, [&] { ++signals; });
    ApplyDefaultLegacyDevOrder(ElementBytes(Words{2, 0, 6, 1, 2, 3, 0, 4, 4}));
    EXPECT_EQ(ToVector(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER)),
              ToVector(ElementBytes(Words{3, 0, 4, 4, 2, 0, 6, 1, 2})));
    EXPECT_EQ(GetLegacyDevOrderName(*FindBootOption(1)), u"USB SATA Device 1 HDD");
    EXPECT_EQ(signals, 1);
}

TEST_F(LegacyDevices, ADescriptionIsShownWithTheKindOfItsController) {
    const std::tuple<UINT8, UINT8, std::string, std::string> cases[] = {
        {0x0C, 3, "Flash Disk", "USB: Flash Disk"}, {1, 1, "WD800", "IDE: WD800"},
        {1, 1, "SATA: WD800", "SATA: WD800"},       {1, 1, "", "IDE: "},
        {1, 4, "P1: Array", "RAID P1: Array"},      {1, 6, "ST1000", "AHCI: ST1000"},
        {2, 0, "Network Boot", "Network Boot"},     {1, 6, std::string(80, 'x'), "AHCI: " + std::string(44, 'x')},
    };
    for (const auto& [pciClass, subClass, description, shown] : cases) {
        gTable[1].Class = pciClass;
        gTable[1].SubClass = subClass;
        gTable[1].Description = {0x8000, 0xC000};
        Description = description;
        EXPECT_EQ(Narrow(FormatBbsDeviceText(*BbsTable::Get(), 1)), shown);
    }
}

TEST_F(LegacyDevices, WithoutADescriptionTheLastKnownNodeNamesTheDevice) {
    const ByteVector mac{0x52, 0x54, 0, 0x12, 0x34, 0xAB};
    const Path ide = Path::Pci(1).Add(AtapiNode{0, 1, 0});
    gChannel.IdentifyDrive[1][76] = 0x0004;
    const std::tuple<UINT16, Path, std::string> cases[] = {
        {0, ide, "Primary Slave HDD"},
        {2, ide, "SATA 1 HDD"},
        {7, Path::Pci(1).Add(AtapiNode{9, 9, 0}), "HDD"},
        {1, Path::Usb(3).Add(ScsiNode{4, 5}), "SCSI 4 LUN 5 HDD"},
        {1, Path::Usb(3).Add(MESSAGING_DEVICE_PATH, MSG_IPV6_DP, mac), "USB 3 HDD"},
        {1, Path::Pci(1).Add(UsbClassNode{.DeviceClass = 8}), "USB 8h - Mass Storage Device HDD"},
        {1, Path::Pci(1).Add(MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP, mac), "Mac: 5254001234AB HDD"},
        {1, Path::Pci(1).Add(MESSAGING_DEVICE_PATH, MSG_1394_DP, {}), "1394 Device HDD"},
    };
    for (const auto& [index, path, shown] : cases) {
        gTable[index].DeviceHandle = Machine.Handles.InstallPath(path);
        EXPECT_EQ(Narrow(FormatBbsDeviceText(*BbsTable::Get(), index)), shown);
    }
}

} // namespace
