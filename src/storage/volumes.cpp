#include "storage/volumes.h"

#include "core/device_names.h"
#include "uefi/file.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"

namespace {

constexpr UINTN MAX_NAME_LENGTH = 255;

bool IsPartition(EFI_HANDLE handle) {
    const auto* blocks = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    return blocks != nullptr && blocks->Media->LogicalPartition != 0;
}

DevicePath PathOf(EFI_HANDLE handle) {
    return DevicePath::OfHandle(handle).value_or(DevicePath{});
}

} // namespace

std::vector<VolumeEntry> ListFileSystems(bool writableOnly) {
    std::vector<VolumeEntry> volumes;
    for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
        const auto path = DevicePath::OfHandle(handle);
        if (path && !(writableOnly && IsVolumeReadOnly(handle))) {
            volumes.push_back({handle, GetVolumeDisplayName(handle), path->Contains(UsbNode::Type, UsbNode::SubType)});
        }
    }
    return volumes;
}

EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE volume) {
    if (!IsPartition(volume)) {
        return volume;
    }
    for (DevicePath path = PathOf(volume).Parent(); !path.IsEmpty(); path = path.Parent()) {
        const auto device = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::Guid, path);
        if (device && !IsPartition(device->Handle)) {
            return device->Handle;
        }
    }
    return volume;
}

String GetVolumeDisplayName(EFI_HANDLE volume) {
    String disk = GetControllerName(GetWholeDiskHandle(volume)).value_or(String{});
    disk.erase(disk.find_last_not_of(u' ') + 1);
    const auto drive = PathOf(volume).Find<HardDriveNode>();
    return Format(u"%s (Partition %d)", disk, drive ? UINT32{drive->PartitionNumber} : 0).substr(0, MAX_NAME_LENGTH);
}

bool IsVolumeReadOnly(EFI_HANDLE volume) {
    const auto root = File::OpenVolume(volume);
    if (!root) {
        return true;
    }
    const auto info = root->Volume();
    return !info || info->ReadOnly;
}
