#include "boot/sata_port_label.h"

#include "core/hardware.h"
#include "protocols/sata_port_map.h"
#include "uefi/drive_info.h"
#include "uefi/firmware_file.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/disk_info.h"
#include "uefi/text.h"

namespace {

// From the signature on.
Result<Buffer<>> ReadPciDataTable() {
    for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
        auto* volume = FindProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
        if (volume == nullptr) {
            continue;
        }
        if (const auto section = ReadSubtypeSection(*volume, PciDataFileGuid, PciDataSectionGuid)) {
            const auto signature = std::ranges::search(*section, ElementBytes(PCI_DATA_SIGNATURE));
            return Buffer<>::CopyOf({signature.begin(), section->end()});
        }
    }
    return EFI_NOT_FOUND;
}

Result<UINT8> FindPciDataBus(UINT8 id) {
    if (id == 0) {
        return UINT8{0};
    }
    static Buffer<> table;
    for (EFI_HANDLE handle : HandlesWith<PciBusRecordProtocol>()) {
        const auto* bridge = FindProtocol<PciBusRecordProtocol>(handle);
        if (bridge == nullptr || bridge->Bus == 0 || bridge->PciDataIndex == nullptr) {
            continue;
        }
        if (table.empty()) {
            table = TRY(ReadPciDataTable());
        }
        const auto found =
            ByteReader{table}.ReadAt<UINT8>(*bridge->PciDataIndex * PCI_DATA_RECORD_SIZE + PCI_DATA_ID_OFFSET);
        if (found && *found == id) {
            return bridge->Bus;
        }
    }
    return EFI_NOT_FOUND;
}

struct DiskPlace {
    PciLocation Controller;
    // The subtype of the last messaging node.
    UINT8 Attachment = 0;
    UINT32 Channel = 0;
    UINT32 Device = 0;
};

Result<DiskPlace> PlaceOf(EFI_HANDLE disk) {
    const DevicePath path = TRY(DevicePath::OfHandle(disk));
    DiskPlace place{TRY(PciLocationOf(path))};
    for (const DevicePathNode node : path) {
        if (node.Type == MESSAGING_DEVICE_PATH) {
            place.Attachment = node.SubType;
        }
    }
    // An NVMe drive is its controller, and has no channel to tell.
    if (place.Attachment != MSG_NVME_NAMESPACE_DP) {
        auto* info = TRY(HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk));
        TRY(info->WhichIde(info, &place.Channel, &place.Device));
    }
    return place;
}

bool HasSataDriveInM2Socket() {
    return std::ranges::none_of(M2_DETECT_REGISTERS, [](UINT64 address) {
        return (MemoryRegister<UINT32>{address}.Read() & M2_DETECT_BIT) != 0;
    });
}

// Such a drive is on the sixth port of the chipset's controller, and that port's own socket is dead.
void GiveSixthPortToM2Socket(std::span<SataPortRecord> records) {
    constexpr UINT8 NO_SUCH_BRIDGE = 0xFF;

    for (UINTN half = 0; half < std::size(M2_SOCKET_AS_SATA); ++half) {
        if (SIXTH_PORT_RECORDS + half < records.size()) {
            records[SIXTH_PORT_RECORDS + half].PciDataId = NO_SUCH_BRIDGE;
        }
        if (M2_SOCKET_RECORDS + half < records.size()) {
            records[M2_SOCKET_RECORDS + half] = M2_SOCKET_AS_SATA[half];
        }
    }
}

Result<bool> IsControllerOf(const SataPortRecord& record, const DiskPlace& disk) {
    return disk.Controller == PciLocation{TRY(FindPciDataBus(record.PciDataId)), record.Device, record.Function};
}

bool IsPortOf(const SataPortRecord& first, const SataPortRecord& second, const DiskPlace& disk) {
    const auto isOnFirst = IsControllerOf(first, disk);
    if (!isOnFirst) {
        return false;
    }
    if (*isOnFirst && disk.Attachment == MSG_ATAPI_DP) {
        return first.IdePosition == disk.Channel * 16 + disk.Device;
    }
    if (*isOnFirst && disk.Attachment == MSG_NVME_NAMESPACE_DP) {
        return true;
    }
    return IsControllerOf(second, disk).value_or(false) && second.AhciPort == disk.Channel;
}

Result<String> LabelOfPort(std::span<const SataPortLabel> labels, UINTN port) {
    if (labels[port].LabelId == NO_PORT_LABEL) {
        return EFI_NOT_FOUND;
    }
    const SataPortLabel& first = *std::ranges::find(labels, labels[port].LabelId, &SataPortLabel::LabelId);
    return Widen(TRY(ByteReader{ElementBytes(first.Label)}.AsciiField(sizeof(first.Label))));
}

} // namespace

Result<String> GetSataPortLabel(EFI_HANDLE disk) {
    auto* map = TRY(LocateProtocol<SataPortMapProtocol>());
    if (disk == nullptr) {
        return EFI_NOT_FOUND;
    }
    const DiskPlace place = TRY(PlaceOf(disk));
    const std::span records{map->Records, map->RecordCount};
    if (HasSataDriveInM2Socket()) {
        GiveSixthPortToM2Socket(records);
    }
    const std::span labels{map->Labels, records.size() / 2};
    for (UINTN port = 0; port < labels.size(); ++port) {
        if (IsPortOf(records[2 * port], records[2 * port + 1], place)) {
            return LabelOfPort(labels, port);
        }
    }
    return EFI_NOT_FOUND;
}
