// The compatibility support module, which boots systems written for a BIOS.
#pragma once

#include "uefi/standard_protocols/device_path.h"

constexpr UINT16 BBS_FLOPPY = 0x01;
constexpr UINT16 BBS_HARDDISK = 0x02;
constexpr UINT16 BBS_CDROM = 0x03;
constexpr UINT16 BBS_USB = 0x05;
constexpr UINT16 BBS_EMBED_NETWORK = 0x06;
constexpr UINT16 BBS_BEV_DEVICE = 0x80;

// Any lower priority is a place in the boot order, 0 being the first.
constexpr UINT16 BBS_DO_NOT_BOOT_FROM = 0xFFFC;
constexpr UINT16 BBS_LOWEST_PRIORITY = 0xFFFD;
constexpr UINT16 BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
constexpr UINT16 BBS_IGNORE_ENTRY = 0xFFFF;

#pragma pack(push, 1)

struct RealModeAddress {
    UINT16 Offset;
    UINT16 Segment;
};

// One device that the BIOS can boot from.
struct BBS_TABLE {
    UINT16 BootPriority;
    UINT32 Bus;
    UINT32 Device;
    UINT32 Function;
    UINT8 Class;
    UINT8 SubClass;
    RealModeAddress Manufacturer;
    UINT16 DeviceType;
    UINT16 StatusFlags;
    RealModeAddress BootHandler;
    RealModeAddress Description;
    UINT8 Reserved[29];
    // The two fields that are left to the BIOS vendor. The board's keeps the device's handle in them.
    EFI_HANDLE DeviceHandle;
};
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, Description) == 28);

// One IDE channel.
struct HDD_INFO {
    UINT16 Status;
    UINT32 Bus;
    UINT32 Device;
    UINT32 Function;
    UINT16 CommandBaseAddress;
    UINT16 ControlBaseAddress;
    UINT16 BusMasterAddress;
    UINT8 HddIrq;
    UINT16 IdentifyDrive[2][256];
};
static_assert(sizeof(HDD_INFO) == 1045);

#pragma pack(pop)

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
