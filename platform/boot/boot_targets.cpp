#include "platform/boot/boot_targets.h"

#include "uefi/file.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/loaded_image.h"

namespace {

struct DiskKind {
    StringView Name;
    bool (*Matches)(const DevicePath& path);
};

bool IsCd(const DevicePath& path) {
    return path.Contains(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP);
}

template <UINT8 Bus>
bool IsDiskOn(const DevicePath& path) {
    return path.Contains(MESSAGING_DEVICE_PATH, Bus) && !IsCd(path);
}

bool IsAnyDisk(const DevicePath& /*path*/) {
    return true;
}

// In the order of a first boot.
constexpr DiskKind gDiskKinds[] = {
    {u"NVMe Disk", IsDiskOn<MSG_NVME_NAMESPACE_DP>},
    {u"SATA Disk", IsDiskOn<MSG_SATA_DP>},
    {u"USB Disk", IsDiskOn<MSG_USB_DP>},
    {u"CD/DVD Drive", IsCd},
    {u"Disk", IsAnyDisk},
};

std::vector<DevicePath> VolumesWithDefaultLoader() {
    std::vector<DevicePath> paths;
    for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
        const auto root = File::OpenVolume(handle);
        if (const auto path = DevicePath::OfHandle(handle); path && root && root->Open(DEFAULT_LOADER)) {
            paths.push_back(*path);
        }
    }
    return paths;
}

} // namespace

Result<DevicePath> BuiltInApplicationPath(const EFI_GUID& file) {
    const auto* image = TRY(HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle));
    DevicePath path = TRY(DevicePath::OfHandle(image->DeviceHandle));
    path.Append(FirmwareFileNode{file});
    return path;
}

std::vector<BootTarget> FindBootTargets() {
    std::vector<BootTarget> targets;
    auto volumes = VolumesWithDefaultLoader();
    for (const DiskKind& kind : gDiskKinds) {
        int count = 0;
        for (const DevicePath& path : volumes) {
            if (kind.Matches(path)) {
                ++count;
                targets.push_back({Format(count == 1 ? u"UEFI: %s" : u"UEFI: %s %d", kind.Name, count), path});
            }
        }
        std::erase_if(volumes, kind.Matches);
    }
    return targets;
}

bool IsBootTargetPath(const DevicePath& path) {
    return !path.Contains(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP);
}
