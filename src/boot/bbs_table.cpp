#include "boot/bbs_table.h"

#include "uefi/protocol.h"

Result<BbsTable> BbsTable::Get() {
    auto* bios = TRY(LocateOnce<EFI_LEGACY_BIOS_PROTOCOL>());
    UINT16 channelCount = 0;
    HDD_INFO* channels = nullptr;
    UINT16 entryCount = 0;
    BBS_TABLE* entries = nullptr;
    TRY(bios->GetBbsInfo(bios, &channelCount, &channels, &entryCount, &entries));
    return BbsTable{{entries, entryCount}, {channels, channelCount}};
}

Result<DevicePath> BbsTable::PathOf(UINT16 index) const {
    const BBS_TABLE* entry = Find(index);
    if (entry == nullptr || entry->DeviceHandle == nullptr) {
        return EFI_NOT_FOUND;
    }
    return DevicePath::OfHandle(entry->DeviceHandle);
}

bool BbsTable::IsSataDrive(UINT16 index) const {
    constexpr UINTN SATA_CAPABILITIES_WORD = 76;
    constexpr UINT16 SATA_SPEEDS = 0x0006;

    // The floppy drive has the first entry; then come two for each channel.
    const UINTN drive = index - 1;
    if (index == 0 || drive / 2 >= Channels.size()) {
        return false;
    }
    const UINT16 capabilities = Channels[drive / 2].IdentifyDrive[drive % 2][SATA_CAPABILITIES_WORD];
    return capabilities != 0xFFFF && (capabilities & SATA_SPEEDS) != 0;
}
