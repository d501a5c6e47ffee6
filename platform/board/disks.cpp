#include "platform/board/disks.h"

#include "uefi/drive_info.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"

std::vector<Drive> FindDrives() {
    constexpr UINT32 CD_BLOCK_SIZE = 2048;

    std::vector<Drive> drives;
    for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
        const auto* blocks = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
        const auto path = DevicePath::OfHandle(handle);
        if (blocks == nullptr || !path || blocks->Media->LogicalPartition) {
            continue;
        }
        const EFI_BLOCK_IO_MEDIA& media = *blocks->Media;
        const bool isSata = path->Contains(MESSAGING_DEVICE_PATH, MSG_SATA_DP);
        drives.push_back({handle, *path, isSata ? ReadIdentifyText(*path, IDENTIFY_MODEL).value_or(u"") : u"",
                          media.BlockSize == CD_BLOCK_SIZE || (isSata && media.RemovableMedia)});
    }
    return drives;
}
