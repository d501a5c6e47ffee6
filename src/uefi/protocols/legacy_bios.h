// The compatibility support module, which boots systems written for a BIOS.
#pragma once

#include "uefi/protocols/device_path.h"

struct BBS_TABLE;
struct HDD_INFO;

struct EFI_LEGACY_BIOS_PROTOCOL {
    static constexpr EFI_GUID Guid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

    void* Int86;
    void* FarCall86;
    void* CheckPciRom;
    void* InstallPciRom;
    // `path` begins with a BBS node.
    EFI_STATUS(EFIAPI* LegacyBoot)(EFI_LEGACY_BIOS_PROTOCOL* self, const EFI_DEVICE_PATH_PROTOCOL* path,
                                   UINT32 optionsSize, void* options);
    void* UpdateKeyboardLedStatus;
    EFI_STATUS(EFIAPI* GetBbsInfo)(EFI_LEGACY_BIOS_PROTOCOL* self, UINT16* hddCount, HDD_INFO** hddInfo,
                                   UINT16* bbsCount, BBS_TABLE** bbsTable);
};
static_assert(offsetof(EFI_LEGACY_BIOS_PROTOCOL, GetBbsInfo) == 48);
