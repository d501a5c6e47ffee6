// Which board this is, and which firmware it runs.
#pragma once

#include "uefi/types.h"

#include <array>

// The firmware update looks only at files whose names start with one of these, in any case.
constexpr const CHAR16* ROM_FILE_NAME_CODES[] = {u"M41QV", u"R5093"};

// A ROM file carries the same block, where the firmware update finds it by its signature.
#pragma pack(push, 1)
struct FirmwareIdentity {
    std::array<UINT8, 8> Signature;
    UINT8 Reserved1[2];
    std::array<CHAR8, 32> BoardId;
    // The version that an update compares, as in "P1.20A". A suffix up to '0' is not shown.
    CHAR8 VersionPrefix;
    UINT8 VersionMajor;
    UINT8 VersionMinor;
    CHAR8 VersionSuffix;
    // The version that a profile file records.
    UINT16 Major;
    UINT8 Minor;
    UINT8 Build;
    UINT8 Reserved2[5];
    // The oldest firmware from which this one may be flashed.
    UINT8 RequiredMajor;
    UINT8 RequiredMinor;
    UINT8 Reserved3[7];
};
#pragma pack(pop)
static_assert(sizeof(FirmwareIdentity) == 64 && offsetof(FirmwareIdentity, BoardId) == 10 &&
              offsetof(FirmwareIdentity, VersionPrefix) == 42 && offsetof(FirmwareIdentity, Major) == 46 &&
              offsetof(FirmwareIdentity, RequiredMajor) == 55);

struct BoardInfoProtocol {
    static constexpr EFI_GUID Guid = "3A71B245-DDAF-4E03-A9FC-D98F6F83289D"_guid;

    UINT8 Reserved;
    FirmwareIdentity Identity;
    const CHAR8* ModelName;
    // At most seven characters fit a profile file.
    const CHAR8* VersionText;
};
static_assert(offsetof(BoardInfoProtocol, Identity) == 1 && offsetof(BoardInfoProtocol, ModelName) == 72 &&
              offsetof(BoardInfoProtocol, VersionText) == 80);
