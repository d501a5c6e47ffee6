// Device path nodes as the firmware lays them out. To work with a path, use DevicePath of uefi/device_path.h.
#pragma once

#include "uefi/status.h"

constexpr UINT8 HARDWARE_DEVICE_PATH = 0x01;
constexpr UINT8 HW_PCI_DP = 0x01;
constexpr UINT8 HW_PCCARD_DP = 0x02;
constexpr UINT8 HW_MEMMAP_DP = 0x03;
constexpr UINT8 HW_VENDOR_DP = 0x04;
constexpr UINT8 HW_CONTROLLER_DP = 0x05;

constexpr UINT8 ACPI_DEVICE_PATH = 0x02;
constexpr UINT8 ACPI_DP = 0x01;
constexpr UINT8 ACPI_EXTENDED_DP = 0x02;
constexpr UINT8 ACPI_ADR_DP = 0x03;

constexpr UINT8 MESSAGING_DEVICE_PATH = 0x03;
constexpr UINT8 MSG_ATAPI_DP = 0x01;
constexpr UINT8 MSG_SCSI_DP = 0x02;
constexpr UINT8 MSG_FIBRECHANNEL_DP = 0x03;
constexpr UINT8 MSG_1394_DP = 0x04;
constexpr UINT8 MSG_USB_DP = 0x05;
constexpr UINT8 MSG_I2O_DP = 0x06;
constexpr UINT8 MSG_INFINIBAND_DP = 0x09;
constexpr UINT8 MSG_VENDOR_DP = 0x0A;
constexpr UINT8 MSG_MAC_ADDR_DP = 0x0B;
constexpr UINT8 MSG_IPV4_DP = 0x0C;
constexpr UINT8 MSG_IPV6_DP = 0x0D;
constexpr UINT8 MSG_UART_DP = 0x0E;
constexpr UINT8 MSG_USB_CLASS_DP = 0x0F;
constexpr UINT8 MSG_USB_WWID_DP = 0x10;
constexpr UINT8 MSG_DEVICE_LOGICAL_UNIT_DP = 0x11;
constexpr UINT8 MSG_SATA_DP = 0x12;
constexpr UINT8 MSG_ISCSI_DP = 0x13;
constexpr UINT8 MSG_NVME_NAMESPACE_DP = 0x17;
constexpr UINT8 MSG_URI_DP = 0x18;

constexpr UINT8 MEDIA_DEVICE_PATH = 0x04;
constexpr UINT8 MEDIA_HARDDRIVE_DP = 0x01;
constexpr UINT8 MEDIA_CDROM_DP = 0x02;
constexpr UINT8 MEDIA_VENDOR_DP = 0x03;
constexpr UINT8 MEDIA_FILEPATH_DP = 0x04;
constexpr UINT8 MEDIA_PROTOCOL_DP = 0x05;
constexpr UINT8 MEDIA_PIWG_FW_FILE_DP = 0x06;
constexpr UINT8 MEDIA_PIWG_FW_VOL_DP = 0x07;

constexpr UINT8 BBS_DEVICE_PATH = 0x05;
constexpr UINT8 BBS_BBS_DP = 0x01;

constexpr UINT8 END_DEVICE_PATH_TYPE = 0x7F;
constexpr UINT8 END_INSTANCE_DEVICE_PATH_SUBTYPE = 0x01;
constexpr UINT8 END_ENTIRE_DEVICE_PATH_SUBTYPE = 0xFF;

constexpr UINT8 SIGNATURE_TYPE_MBR = 0x01;
constexpr UINT8 SIGNATURE_TYPE_GUID = 0x02;

// The header of every node; a pointer to it is also the protocol.
struct EFI_DEVICE_PATH_PROTOCOL {
    static constexpr EFI_GUID Guid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

    UINT8 Type;
    UINT8 SubType;
    UINT8 Length[2]; // with this header, low byte first
};

// What follows the header in each kind of node. DevicePathNode::As reads one, DevicePath::Append adds one.
#pragma pack(push, 1)

struct PciNode {
    static constexpr UINT8 Type = HARDWARE_DEVICE_PATH, SubType = HW_PCI_DP;
    UINT8 Function;
    UINT8 Device;
};

struct PcCardNode {
    static constexpr UINT8 Type = HARDWARE_DEVICE_PATH, SubType = HW_PCCARD_DP;
    UINT8 FunctionNumber;
};

template <UINT8 NodeType, UINT8 NodeSubType>
struct GuidNode {
    static constexpr UINT8 Type = NodeType, SubType = NodeSubType;
    EFI_GUID Guid;
};
using HardwareVendorNode = GuidNode<HARDWARE_DEVICE_PATH, HW_VENDOR_DP>;
using MessagingVendorNode = GuidNode<MESSAGING_DEVICE_PATH, MSG_VENDOR_DP>;
using MediaVendorNode = GuidNode<MEDIA_DEVICE_PATH, MEDIA_VENDOR_DP>;
using FirmwareFileNode = GuidNode<MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP>;
using FirmwareVolumeNode = GuidNode<MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_VOL_DP>;

struct AcpiNode {
    static constexpr UINT8 Type = ACPI_DEVICE_PATH, SubType = ACPI_DP;
    UINT32 Hid;
    UINT32 Uid;
};

struct AtapiNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_ATAPI_DP;
    UINT8 PrimarySecondary;
    UINT8 SlaveMaster;
    UINT16 Lun;
};

struct ScsiNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_SCSI_DP;
    UINT16 Target;
    UINT16 Lun;
};

struct UsbNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_USB_DP;
    UINT8 ParentPortNumber;
    UINT8 InterfaceNumber;
};

struct UsbClassNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_USB_CLASS_DP;
    UINT16 VendorId;
    UINT16 ProductId;
    UINT8 DeviceClass;
    UINT8 DeviceSubClass;
    UINT8 DeviceProtocol;
};

// The serial number follows, without a terminator.
struct UsbWwidNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_USB_WWID_DP;
    UINT16 InterfaceNumber;
    UINT16 VendorId;
    UINT16 ProductId;
};

struct SataNode {
    static constexpr UINT8 Type = MESSAGING_DEVICE_PATH, SubType = MSG_SATA_DP;
    UINT16 HbaPortNumber;
    UINT16 PortMultiplierPortNumber;
    UINT16 Lun;
};

struct HardDriveNode {
    static constexpr UINT8 Type = MEDIA_DEVICE_PATH, SubType = MEDIA_HARDDRIVE_DP;
    UINT32 PartitionNumber;
    UINT64 PartitionStart;
    UINT64 PartitionSize;
    EFI_GUID Signature; // of an MBR disk only the first four bytes
    UINT8 MbrType;
    UINT8 SignatureType;
};
static_assert(sizeof(HardDriveNode) == 38);

struct CdromNode {
    static constexpr UINT8 Type = MEDIA_DEVICE_PATH, SubType = MEDIA_CDROM_DP;
    UINT32 BootEntry;
    UINT64 PartitionStart;
    UINT64 PartitionSize;
};

// An ASCII description follows.
struct BbsNode {
    static constexpr UINT8 Type = BBS_DEVICE_PATH, SubType = BBS_BBS_DP;
    UINT16 DeviceType;
    UINT16 StatusFlag;
};

#pragma pack(pop)

struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
    static constexpr EFI_GUID Guid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

    CHAR16*(EFIAPI* ConvertDeviceNodeToText)(const EFI_DEVICE_PATH_PROTOCOL* node, BOOLEAN displayOnly,
                                             BOOLEAN allowShortcuts);
    CHAR16*(EFIAPI* ConvertDevicePathToText)(const EFI_DEVICE_PATH_PROTOCOL* path, BOOLEAN displayOnly,
                                             BOOLEAN allowShortcuts);
};
