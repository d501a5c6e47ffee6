#include "boot/bbs_names.h"

#include "boot/sata_port_label.h"
#include "core/hardware.h"
#include "core/hii_strings.h"
#include "strings/boot_devices.h"
#include "uefi/format.h"
#include "uefi/text.h"

namespace {

constexpr UINT8 PCI_CLASS_MASS_STORAGE = 0x01;
constexpr UINT8 PCI_SUBCLASS_IDE = 0x01;
constexpr UINT8 PCI_SUBCLASS_RAID = 0x04;
constexpr UINT8 PCI_SUBCLASS_AHCI = 0x06;
constexpr UINT8 PCI_CLASS_SERIAL_BUS = 0x0C;
constexpr UINT8 PCI_SUBCLASS_USB = 0x03;

constexpr UINT8 USB_CLASS_PHYSICAL = 5;
constexpr UINT8 USB_CLASS_MASS_STORAGE = 8;

// A description may begin with the BIOS's own name for the port, such as "P0:", within this many characters.
constexpr UINTN PORT_PREFIX_ROOM = 11;

struct TypeName {
    UINT16 DeviceType;
    EFI_STRING_ID Name;
};

constexpr TypeName TYPE_NAMES[] = {
    {BBS_FLOPPY, STR_BBS_FLOPPY}, {BBS_HARDDISK, STR_BBS_HARD_DISK},    {BBS_CDROM, STR_BBS_CDROM},
    {BBS_USB, STR_BBS_USB},       {BBS_EMBED_NETWORK, STR_BBS_NETWORK}, {BBS_BEV_DEVICE, STR_BBS_BEV},
};

constexpr EFI_STRING_ID IDE_POSITIONS[] = {STR_PRIMARY_MASTER, STR_PRIMARY_SLAVE, STR_SECONDARY_MASTER,
                                           STR_SECONDARY_SLAVE};

// A number in a node's data.
struct NodeField {
    UINT8 Offset = 0;
    UINT8 Width = 0;

    Result<UINT64> Read(const DevicePathNode& node) const {
        ByteReader reader{node.Data};
        TRY(reader.Seek(Offset));
        return reader.Unsigned(Width);
    }
};

struct NodeFormat {
    UINT8 SubType;
    EFI_STRING_ID Text;
    NodeField First;
    NodeField Second;
};

constexpr NodeFormat NODE_FORMATS[] = {
    {MSG_SCSI_DP, STR_NODE_SCSI, {0, 2}, {2, 2}},                   // target, LUN
    {MSG_FIBRECHANNEL_DP, STR_NODE_FIBRE_CHANNEL, {4, 8}, {12, 8}}, // world-wide name, LUN
    {MSG_1394_DP, STR_NODE_1394},
    {MSG_USB_DP, STR_NODE_USB, {0, 1}},                // parent port
    {MSG_I2O_DP, STR_NODE_I2O, {0, 4}},                // target
    {MSG_INFINIBAND_DP, STR_NODE_INFINIBAND, {36, 8}}, // device
    {MSG_VENDOR_DP, STR_NODE_VENDOR},
    {MSG_IPV4_DP, STR_NODE_IPV4, {8, 2}},                        // local port
    {MSG_IPV6_DP, STR_NODE_IPV6, {32, 2}},                       // local port
    {MSG_UART_DP, STR_NODE_UART, {4, 8}},                        // baud rate
    {MSG_DEVICE_LOGICAL_UNIT_DP, STR_NODE_LOGICAL_UNIT, {0, 1}}, // LUN
    {MSG_SATA_DP, STR_NODE_SATA, {0, 2}},                        // port
    {MSG_ISCSI_DP, STR_NODE_ISCSI, {4, 8}},                      // LUN
};

Result<String> AtapiText(AtapiNode drive, bool isSataDrive) {
    const UINTN position = drive.PrimarySecondary * 2 + drive.SlaveMaster;
    if (isSataDrive) {
        return Format(OwnText(STR_NODE_ATAPI_SATA), position);
    }
    if (position >= std::size(IDE_POSITIONS)) {
        return EFI_NOT_FOUND;
    }
    return OwnText(IDE_POSITIONS[position]);
}

String UsbClassText(UINT8 deviceClass) {
    const EFI_STRING_ID text = deviceClass == USB_CLASS_PHYSICAL       ? STR_NODE_USB_PHYSICAL
                               : deviceClass == USB_CLASS_MASS_STORAGE ? STR_NODE_USB_MASS_STORAGE
                                                                       : STR_NODE_USB_CLASS;
    return Format(OwnText(text), deviceClass);
}

Result<String> MacAddressText(const DevicePathNode& node) {
    constexpr UINTN ETHERNET_ADDRESS_SIZE = 6;
    String digits;
    for (const UINT8 byte : TRY(ByteReader{node.Data}.Take(ETHERNET_ADDRESS_SIZE))) {
        digits += Format(u"%02X", byte);
    }
    return Format(OwnText(STR_NODE_MAC), digits);
}

// Fails for a node that has no text, or is too short for it.
Result<String> NodeText(const DevicePathNode& node, bool isSataDrive) {
    if (const auto drive = node.As<AtapiNode>()) {
        return AtapiText(*drive, isSataDrive);
    }
    if (const auto usb = node.As<UsbClassNode>()) {
        return UsbClassText(usb->DeviceClass);
    }
    if (node.Is(MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP)) {
        return MacAddressText(node);
    }
    const auto* format = std::ranges::find(NODE_FORMATS, node.SubType, &NodeFormat::SubType);
    if (node.Type != MESSAGING_DEVICE_PATH || format == std::end(NODE_FORMATS)) {
        return EFI_NOT_FOUND;
    }
    const UINT64 first = TRY(format->First.Read(node));
    const UINT64 second = TRY(format->Second.Read(node));
    return Format(OwnText(format->Text), first, second);
}

String FormatBbsDeviceName(const BbsTable& table, UINT16 index) {
    const String attachment =
        DevicePathDisplayText(table.PathOf(index).value_or(DevicePath{}), table.IsSataDrive(index));
    const auto* type = std::ranges::find(TYPE_NAMES, UINT16{table.Find(index)->DeviceType}, &TypeName::DeviceType);
    const String typeName = type != std::end(TYPE_NAMES) ? OwnText(type->Name) : String{};
    return attachment + (attachment.empty() || typeName.empty() ? u"" : u" ") + typeName;
}

// It lies in the first megabyte, in the BIOS or in an option ROM.
std::optional<String> ReadDescription(RealModeAddress where) {
    const UINT64 address = UINT64{where.Segment} * 16 + where.Offset;
    if (address == 0) {
        return std::nullopt;
    }
    String text;
    while (text.size() < MAX_BBS_NAME_LENGTH) {
        const UINT8 character = MemoryRegister<UINT8>{address + text.size()}.Read();
        if (character == 0) {
            break;
        }
        text += character;
    }
    return text;
}

String WithPortLabel(String label, StringView description) {
    label.erase(label.find_last_not_of(u' ') + 1);
    if (const UINTN colon = description.substr(0, PORT_PREFIX_ROOM).find(u':'); colon != StringView::npos) {
        description.remove_prefix(colon + 1);
    }
    return Format(u"%s:%s", label, description);
}

String WithControllerKind(UINT8 subClass, const String& description) {
    const bool beginsWithPort = description.size() > 2 && description[2] == u':';
    const bool namesItsBus = !description.empty() && description.substr(1).starts_with(u"ATA:");
    switch (subClass) {
    case PCI_SUBCLASS_IDE:
        return namesItsBus ? description : u"IDE: " + description;
    case PCI_SUBCLASS_RAID:
        return (beginsWithPort ? u"RAID " : u"RAID: ") + description;
    case PCI_SUBCLASS_AHCI:
        return (beginsWithPort ? u"AHCI " : u"AHCI: ") + description;
    default:
        return description;
    }
}

String Decorate(const BBS_TABLE& entry, const String& description) {
    if (entry.Class == PCI_CLASS_MASS_STORAGE) {
        const auto label = GetSataPortLabel(entry.DeviceHandle);
        return label ? WithPortLabel(*label, description) : WithControllerKind(entry.SubClass, description);
    }
    const bool isUsb = entry.Class == PCI_CLASS_SERIAL_BUS && entry.SubClass == PCI_SUBCLASS_USB;
    return isUsb ? u"USB: " + description : description;
}

} // namespace

String FormatBbsDeviceText(const BbsTable& table, UINT16 index) {
    const BBS_TABLE& entry = table.Entries[index];
    const auto description = ReadDescription(entry.Description);
    return (description ? Decorate(entry, *description) : FormatBbsDeviceName(table, index))
        .substr(0, MAX_BBS_NAME_LENGTH);
}

String DevicePathDisplayText(const DevicePath& path, bool isSataDrive) {
    String text;
    for (const DevicePathNode node : path) {
        text = NodeText(node, isSataDrive).value_or(text);
    }
    return text.substr(0, MAX_BBS_NAME_LENGTH);
}
