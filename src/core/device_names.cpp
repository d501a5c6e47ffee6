#include "core/device_names.h"

#include "uefi/format.h"
#include "uefi/openings.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/standard_protocols/component_name.h"

namespace {

constexpr UINTN MAX_PATH_TEXT_LENGTH = 511;

// The users of disk I/O are file systems, which name themselves and not the disk.
std::vector<Opening> NamersOf(EFI_HANDLE handle, UINT32 attribute) {
    return OpeningsOf(handle, attribute, EFI_DISK_IO_PROTOCOL::Guid);
}

std::optional<String> AskDriver(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
    auto* current = FindProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
    const std::pair<EFI_COMPONENT_NAME2_PROTOCOL*, const CHAR8*> attempts[] = {
        {current, "en-US"}, {current, "en"}, {FindProtocol<EFI_COMPONENT_NAME_PROTOCOL>(driver), "eng"}};
    for (const auto& [names, language] : attempts) {
        const CHAR16* name = nullptr;
        if (names != nullptr && !IsError(names->GetControllerName(names, controller, child, language, &name)) &&
            name != nullptr) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<String> AskDrivers(std::span<const Opening> openings, EFI_HANDLE controller, EFI_HANDLE child) {
    for (const Opening& opening : openings) {
        if (auto name = AskDriver(opening.AgentHandle, controller, child)) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<String> NameFromParent(EFI_HANDLE controller) {
    const DevicePath own = DevicePath::OfHandle(controller).value_or(DevicePath{});
    for (DevicePath path = own.Parent(); !path.IsEmpty(); path = path.Parent()) {
        const auto parent = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::Guid, path);
        if (!parent || !parent->Remaining.IsEmpty()) {
            break;
        }
        auto openings = NamersOf(parent->Handle, EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
        std::erase_if(openings, [=](const Opening& opening) { return opening.ControllerHandle != controller; });
        if (!openings.empty()) {
            return AskDrivers(openings, parent->Handle, controller);
        }
    }
    return std::nullopt;
}

String HardDriveText(HardDriveNode drive) {
    const UINT32 partition = drive.PartitionNumber;
    const EFI_GUID signature = drive.Signature;
    switch (drive.SignatureType) {
    case SIGNATURE_TYPE_MBR:
        return Format(u"HD(Part%d,Sig%08X)", partition, signature.Data1);
    case SIGNATURE_TYPE_GUID:
        return Format(u"HD(Part%d,Sig%g)", partition, signature);
    default:
        return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", partition, drive.MbrType, drive.SignatureType);
    }
}

// The nodes are packed, so their wider fields are copied before they are passed on by reference.
String NodeText(const DevicePathNode& node) {
    if (node.Type == ACPI_DEVICE_PATH || node.Type == END_DEVICE_PATH_TYPE) {
        return {};
    }
    if (const auto pci = node.As<PciNode>()) {
        return Format(u"PCI(%X|%X)\\", pci->Device, pci->Function);
    }
    if (const auto card = node.As<PcCardNode>()) {
        return Format(u"Pccard(Socket %x)\\", card->FunctionNumber);
    }
    if (const auto vendor = node.As<HardwareVendorNode>()) {
        return Format(u"VenHw(%g)\\", auto{vendor->Guid});
    }
    if (const auto ata = node.As<AtapiNode>()) {
        return Format(u"ATA(%s,%s)\\", ata->PrimarySecondary != 0 ? u"Sec" : u"Pri",
                      ata->SlaveMaster != 0 ? u"Sl" : u"Ma");
    }
    if (const auto scsi = node.As<ScsiNode>()) {
        return Format(u"SCSI(%x,%x)\\", auto{scsi->Target}, auto{scsi->Lun});
    }
    if (const auto usb = node.As<UsbNode>()) {
        return Format(u"USB(%x,%x)\\", usb->ParentPortNumber, usb->InterfaceNumber);
    }
    if (const auto vendor = node.As<MessagingVendorNode>()) {
        return Format(u"VenMsg(%g)\\", auto{vendor->Guid});
    }
    if (const auto drive = node.As<HardDriveNode>()) {
        return HardDriveText(*drive);
    }
    if (const auto cdrom = node.As<CdromNode>()) {
        return Format(u"CDROM(Entry%x)\\", auto{cdrom->BootEntry});
    }
    if (const auto vendor = node.As<MediaVendorNode>()) {
        return Format(u"VenMedia(%g)\\", auto{vendor->Guid});
    }
    if (auto file = node.FilePath()) {
        return std::move(*file);
    }
    return Format(u"DevicePath(Type %x, SubType %x)", node.Type, node.SubType);
}

} // namespace

std::optional<String> GetControllerName(EFI_HANDLE controller) {
    auto name = AskDrivers(NamersOf(controller, EFI_OPEN_PROTOCOL_BY_DRIVER), controller, nullptr);
    return name ? name : NameFromParent(controller);
}

String DevicePathToText(const DevicePath& path) {
    String text;
    for (const DevicePathNode node : path) {
        text += NodeText(node);
    }
    return text.substr(0, MAX_PATH_TEXT_LENGTH);
}
