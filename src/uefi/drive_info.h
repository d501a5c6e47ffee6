// What a drive's own drivers know about it.
#pragma once

#include "protocols/setup_field.h"
#include "uefi/device_path.h"
#include "uefi/standard_protocols/disk_info.h"

#include <array>

struct PciLocation {
    UINTN Bus = 0;
    UINTN Device = 0;
    UINTN Function = 0;

    bool operator==(const PciLocation&) const = default;
};

// Of the last PCI function on the path.
Result<PciLocation> PciLocationOf(const DevicePath& path);

// Where an ATA or ATAPI drive's IDENTIFY data holds a text, in bytes.
struct IdentifyField {
    UINTN Offset;
    UINTN Length;
};
constexpr IdentifyField IDENTIFY_SERIAL_NUMBER{20, 20};
constexpr IdentifyField IDENTIFY_MODEL{54, 40};

// Numbers in the same data, at twice their word's index.
constexpr SetupField<UINT16> IDENTIFY_GENERAL_CONFIGURATION{0};    // word 0
constexpr SetupField<UINT32> IDENTIFY_SECTORS_28_BIT{120};         // words 60-61
constexpr SetupField<UINT16> IDENTIFY_COMMAND_SETS_SUPPORTED{166}; // word 83
constexpr SetupField<UINT64> IDENTIFY_SECTORS_48_BIT{200};         // words 100-103
constexpr SetupField<UINT16> IDENTIFY_SECTOR_SIZE_INFO{212};       // word 106
constexpr SetupField<UINT32> IDENTIFY_LOGICAL_SECTOR_WORDS{234};   // words 117-118

constexpr UINT16 IDENTIFY_PACKET_DEVICE = 0x8000;    // in the general configuration
constexpr UINT16 IDENTIFY_48_BIT_ADDRESSES = 0x0400; // among the command sets
// The sector size info is valid when its top two bits are 01; bit 12 then says that a sector is longer than 512 bytes.
constexpr UINT16 IDENTIFY_SECTOR_SIZE_MASK = 0xD000;
constexpr UINT16 IDENTIFY_LONG_SECTORS = 0x5000;

using IdentifyData = std::array<UINT8, 512>;

Result<IdentifyData> ReadIdentifyData(EFI_DISK_INFO_PROTOCOL& drive);

// Of the drive on the path, without the blanks around it.
Result<String> ReadIdentifyText(const DevicePath& path, IdentifyField field);
