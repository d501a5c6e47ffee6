#include "platform/board/port_map.h"

#include "platform/board/disks.h"
#include "platform/board/settings.h"
#include "platform/board/simulated_chip.h"
#include "protocols/sata_port_map.h"
#include "strings/platform/port_map.h"
#include "uefi/drive_info.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_database.h"
#include "uefi/standard_protocols/hii_string.h"
#include "uefi/standard_protocols/pci_io.h"
#include "uefi/text.h"

namespace {

constexpr UINT8 SATA_PORTS = 6;
constexpr UINT8 M2_SOCKET = SATA_PORTS;
constexpr UINT8 PORT_COUNT = SATA_PORTS + 1;
constexpr UINT8 SATA_DEVICE = 0x1F;
constexpr UINT8 SATA_FUNCTION = 2;
// As an id, a device or a position.
constexpr UINT8 NONE = 0xFF;

// The bridge above the M.2 socket, as builder/commands/pci_data.py lists it.
constexpr UINT32 M2_BRIDGE_INDEX = 1;
constexpr UINT8 M2_BRIDGE_ID = 0x21;

class M2DetectPads final : public SimulatedChip {
    UINT64 Read(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/) override {
        return BoardNumber("m2_sata", 0) != 0 ? 0 : M2_DETECT_BIT;
    }
    void Write(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/, UINT64 /*value*/) override {}
};

M2DetectPads gPads;
SataPortRecord gRecords[2 * PORT_COUNT];
SataPortLabel gLabels[PORT_COUNT];
SataPortMapProtocol gPortMap{nullptr, 2 * PORT_COUNT, gRecords, gLabels};
// The stock PCI bus driver keeps no such record, so this one stands alone.
PciBusRecordProtocol gM2Bridge;

EFI_STATUS DescribePort(UINT8 port, const SataPortRecord& record, StringView label, StringView model) {
    gRecords[2 * port] = record;
    gRecords[2 * port + 1] = record;
    gLabels[port].LabelId = port;
    std::ranges::copy(Narrow(label), gLabels[port].Label);
    auto* strings = TRY(LocateProtocol<EFI_HII_STRING_PROTOCOL>());
    return strings->NewString(strings, gPortMap.HiiHandle, &gLabels[port].DeviceText, "en-US", nullptr,
                              Format(u"%s : %s", label, model.empty() ? u"Not Detected" : model).c_str(), nullptr);
}

EFI_STATUS DescribeSataPort(UINT8 port, std::span<const Drive> drives) {
    const auto drive = std::ranges::find_if(drives, [port](const Drive& each) {
        const auto node = each.Path.Find<SataNode>();
        return node && node->HbaPortNumber == port;
    });
    return DescribePort(port, {0, SATA_DEVICE, SATA_FUNCTION, port, NONE}, Format(u"SATA3_%d", port),
                        drive != drives.end() ? drive->Model : String{});
}

// The emulator decides where the drive's controller lies.
Result<SataPortRecord> WireM2Socket(const Drive& drive) {
    const PciLocation place = TRY(PciLocationOf(drive.Path));
    SataPortRecord record{0, static_cast<UINT8>(place.Device), static_cast<UINT8>(place.Function), NONE, NONE};
    if (place.Bus != 0) {
        EFI_HANDLE bridge = TRY(LocateDevicePath(EFI_PCI_IO_PROTOCOL::Guid, drive.Path.Parent().Parent())).Handle;
        gM2Bridge.Bus = place.Bus;
        gM2Bridge.PciDataIndex = &M2_BRIDGE_INDEX;
        TRY(InstallProtocol(bridge, gM2Bridge));
        record.PciDataId = M2_BRIDGE_ID;
    }
    return record;
}

EFI_STATUS DescribeM2Socket(std::span<const Drive> drives) {
    const auto drive = std::ranges::find_if(
        drives, [](const Drive& each) { return each.Path.Contains(MESSAGING_DEVICE_PATH, MSG_NVME_NAMESPACE_DP); });
    const auto record = drive != drives.end() ? WireM2Socket(*drive) : EFI_NOT_FOUND;
    return DescribePort(M2_SOCKET, record.value_or(SataPortRecord{NONE}), u"M2_1", record ? u"NVMe Disk" : u"");
}

} // namespace

EFI_STATUS InstallSataPortMap() {
    for (const UINT64 address : M2_DETECT_REGISTERS) {
        AttachChip(gPads, HardwareSpace::Memory, address, sizeof(UINT32));
    }
    auto* database = TRY(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>());
    TRY(database->NewPackageList(database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(PORT_MAP_PACKAGE_LIST),
                                 nullptr, &gPortMap.HiiHandle));
    const auto drives = FindDrives();
    for (UINT8 port = 0; port < SATA_PORTS; ++port) {
        TRY(DescribeSataPort(port, drives));
    }
    TRY(DescribeM2Socket(drives));
    return InstallOnNewHandle(gPortMap);
}
