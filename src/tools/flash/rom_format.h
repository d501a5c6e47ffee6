// What a ROM file looks like: where its image lies, and which board and version that is for. Nothing here changes
// anything.
#pragma once

#include "protocols/board_info.h"
#include "protocols/flash_utility.h"
#include "uefi/result.h"

// A file is told by this many bytes from its start and from its end.
constexpr UINTN ROM_FILE_EDGE_SIZE = 32;

// The offset of the image in a plain, capsule or packed file. All ROM_IMAGE_SIZE bytes from there lie inside the file.
Result<UINT64> AdjustPackImage(UINT64 fileSize, Bytes head, Bytes tail);

// Prefix, major, minor and suffix, from the highest byte down.
struct RomVersion {
    UINT32 Value = 0;

    // What versions are compared by: all but the prefix.
    constexpr UINT32 Rank() const { return Value & 0xFFFFFF; }
};

struct RomVersions {
    RomVersion Own;
    // The oldest running firmware that may flash the image.
    RomVersion Required;
};

// EFI_NOT_FOUND for an image of another board.
Result<RomVersions> ReadRomVersion(Bytes image, const FirmwareIdentity& board);

RomVersion GetRunningFirmwareVersion(const FirmwareIdentity& board);

// The version of an image that is for this machine and accepts the firmware that it runs.
Result<RomVersion> CheckRomImage(Bytes image);

// Whether the image passes that check and is at least as new as the running firmware.
bool IsSameOrNewer(Bytes image);
// The same for an image that has passed it with that version.
bool IsSameOrNewer(RomVersion checked);

// "\M41QV.ROM (P1.05)"
String FormatRomVersion(StringView path, RomVersion version);
