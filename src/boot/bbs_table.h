// The legacy BIOS's table of boot devices. Its indices are stored in a variable that any operating system can write, so
// every access is checked.
#pragma once

#include "uefi/device_path.h"
#include "uefi/standard_protocols/legacy_bios.h"

class BbsTable {
public:
    // EFI_NOT_FOUND without a legacy BIOS.
    static Result<BbsTable> Get();

    // Null past the end.
    BBS_TABLE* Find(UINT16 index) const { return index < Entries.size() ? &Entries[index] : nullptr; }
    // Fails for a device without a handle, or whose handle has no path.
    Result<DevicePath> PathOf(UINT16 index) const;
    // By its IDENTIFY data, whether a drive that the BIOS drives as IDE is a SATA drive.
    bool IsSataDrive(UINT16 index) const;

    // They belong to the BIOS, which boots by their priorities.
    std::span<BBS_TABLE> Entries;
    std::span<const HDD_INFO> Channels;
};
