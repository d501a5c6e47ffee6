#include "boot/image_search.h"

#include "boot/health_reporter.h"
#include "boot/usb_match.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/standard_protocols/file_system.h"

namespace {

Result<EFI_HANDLE> Load(const DevicePath& path) {
    EFI_HANDLE image = nullptr;
    const EFI_STATUS status = gBS->LoadImage(true, gImageHandle, path.Raw(), nullptr, 0, &image);
    // An image that the platform's policy forbids to start has been loaded all the same.
    if (status == EFI_SECURITY_VIOLATION && image != nullptr) {
        Ignore(gBS->UnloadImage(image));
    }
    TRY(status);
    return image;
}

Result<EFI_HANDLE> LoadDefaultFile(EFI_HANDLE device) {
    auto path = DevicePath::OfHandle(device);
    return path ? Load(path->AppendFile(DEFAULT_BOOT_FILE)) : EFI_NOT_FOUND;
}

// Only a read makes the driver of a removable drive notice a new medium.
void TouchMedium(EFI_HANDLE device) {
    auto* disk = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(device);
    if (disk == nullptr) {
        return;
    }
    if (auto block = Buffer<>::AllocateUninitialized(disk->Media->BlockSize)) {
        Ignore(disk->ReadBlocks(disk, disk->Media->MediaId, 0, block->size(), block->data()));
    }
}

Result<EFI_HANDLE> LoadFromDevice(const DevicePath& path) {
    EFI_HANDLE device = BootUsbClassDevicePath(path);
    if (device == nullptr) {
        const auto located = LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, path);
        if (!located || !located->Remaining.IsEmpty()) {
            return EFI_NOT_FOUND;
        }
        device = located->Handle;
    }
    TouchMedium(device);
    return LoadDefaultFile(device);
}

// The disk itself, and its partitions.
std::vector<EFI_HANDLE> UsersOfDisk(EFI_HANDLE disk) {
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
    UINTN count = 0;
    std::vector<EFI_HANDLE> users;
    if (!IsError(gBS->OpenProtocolInformation(disk, &EFI_DISK_IO_PROTOCOL::Guid, &entries, &count))) {
        for (const auto& entry : Buffer<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY>::Adopt(entries, count)) {
            users.push_back(entry.ControllerHandle);
        }
    }
    return users;
}

bool HasDefaultFile(EFI_HANDLE device) {
    if (!HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device)) {
        return false;
    }
    const auto image = LoadDefaultFile(device);
    if (image) {
        Ignore(gBS->UnloadImage(*image));
    }
    return image.has_value();
}

bool IsSamePartition(const HardDriveNode& first, const HardDriveNode& second) {
    return first.PartitionNumber == second.PartitionNumber && first.SignatureType == second.SignatureType &&
           auto{first.Signature} == auto{second.Signature};
}

} // namespace

Result<EFI_HANDLE> LoadBootImage(const DevicePath& path) {
    const bool isShortForm = path.First().Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP);
    const DevicePath whole = isShortForm ? TRY(ExpandShortFormDevicePath(path)) : path;
    auto image = Load(whole);
    if (!image && !IsError(RepairController(whole))) {
        image = Load(whole);
    }
    return image ? image : LoadFromDevice(whole);
}

Result<DevicePath> ExpandShortFormDevicePath(const DevicePath& path) {
    const auto wanted = path.First().As<HardDriveNode>();
    if (!wanted) {
        return EFI_NOT_FOUND;
    }
    for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
        auto device = DevicePath::OfHandle(handle);
        const auto partition = device ? device->Last().As<HardDriveNode>() : std::nullopt;
        if (!partition || !IsSamePartition(*partition, *wanted)) {
            continue;
        }
        if (const auto* blocks = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
            blocks != nullptr && blocks->Media->LogicalPartition) {
            return device->Append(path.Suffix(1));
        }
    }
    return EFI_NOT_FOUND;
}

EFI_HANDLE BootUsbClassDevicePath(const DevicePath& path) {
    for (EFI_HANDLE device : FindUsbDevices(path.First())) {
        for (EFI_HANDLE volume : UsersOfDisk(device)) {
            if (HasDefaultFile(volume)) {
                return volume;
            }
        }
    }
    return nullptr;
}
