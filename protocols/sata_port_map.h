// The board's disk ports: where each is wired, what is printed beside it, and what is plugged in. Optional: without it
// drives are named without their port, and easy mode lists no ports.
#pragma once

#include "uefi/status.h"

// Each port has two of these: the first is matched for IDE mode and NVMe, the second for AHCI.
struct SataPortRecord {
    // The id of the "$PCIDATA" record of the bridge above the controller; 0 is the root bus.
    UINT8 PciDataId;
    UINT8 Device;
    UINT8 Function;
    UINT8 AhciPort;
    // 16 times the channel, plus the device.
    UINT8 IdePosition;
};
static_assert(sizeof(SataPortRecord) == 5);

constexpr UINT8 NO_PORT_LABEL = 0xFF;

struct SataPortLabel {
    // Ports with the same id go by the label of the first of them.
    UINT8 LabelId;
    UINT8 Reserved1[3];
    // In en-US: the label, " : ", and the drive's model or "Not Detected".
    EFI_STRING_ID DeviceText;
    UINT8 Reserved2[10];
    CHAR8 Label[24];
    UINT8 Reserved3[8];
};
static_assert(sizeof(SataPortLabel) == 48 && offsetof(SataPortLabel, DeviceText) == 4 &&
              offsetof(SataPortLabel, Label) == 16);

struct SataPortMapProtocol {
    static constexpr EFI_GUID Guid = "B0F20C92-A385-45BA-BAED-CD1EC436146F"_guid;

    EFI_HII_HANDLE HiiHandle;
    // Twice the number of ports.
    UINT8 RecordCount;
    SataPortRecord* Records;
    // One for each port.
    const SataPortLabel* Labels;
};
static_assert(offsetof(SataPortMapProtocol, RecordCount) == 8 && offsetof(SataPortMapProtocol, Labels) == 24);

// Bit 1 is clear in both of these pads' registers when the M.2 socket holds a SATA drive, which takes the sixth port.
constexpr UINT64 M2_DETECT_REGISTERS[] = {0xFDAE0458, 0xFDAE0478};
constexpr UINT32 M2_DETECT_BIT = 0x2;
// Such a drive is on the chipset's controller, device 0x17 of the root bus, as IDE channel 1 and as AHCI port 5. These
// two records then replace the M.2 socket's, which begin at M2_SOCKET_RECORDS; the sixth port's socket, whose records
// begin at SIXTH_PORT_RECORDS, is dead.
constexpr UINTN SIXTH_PORT_RECORDS = 10;
constexpr UINTN M2_SOCKET_RECORDS = 12;
constexpr SataPortRecord M2_SOCKET_AS_SATA[] = {{0, 0x17, 0, 0xF0, 0x10}, {0, 0x17, 0, 5, 0xF0}};

// The freeform section that holds the board's PCI topology: from the signature on, records with an id each.
inline constexpr EFI_GUID PciDataFileGuid = "7B9A0A12-42F8-4D4C-82B6-32F0CA1953F4"_guid;
inline constexpr EFI_GUID PciDataSectionGuid = "9BEC7109-6D7A-413A-8E4B-019CED0503E1"_guid;
constexpr std::string_view PCI_DATA_SIGNATURE = "$PCIDATA";
constexpr UINTN PCI_DATA_RECORD_SIZE = 345;
constexpr UINTN PCI_DATA_ID_OFFSET = 40;

// What the board's PCI bus driver keeps behind the PCI I/O interface of a bridge. Other bus drivers keep other things
// there, so the board vouches for the layout by installing the interface under this GUID too, on the same handle.
struct PciBusRecordProtocol {
    static constexpr EFI_GUID Guid = "D4A7C3E1-6B92-4F05-8E3D-1C5A9F70B264"_guid;

    UINT8 Reserved1[219];
    // The bus behind the bridge; 0 for none.
    UINT8 Bus;
    UINT8 Reserved2[548];
    const UINT32* PciDataIndex;
};
static_assert(offsetof(PciBusRecordProtocol, Bus) == 219 && offsetof(PciBusRecordProtocol, PciDataIndex) == 768);
