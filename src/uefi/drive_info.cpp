#include "uefi/drive_info.h"

#include "uefi/protocol.h"
#include "uefi/standard_protocols/pci_io.h"
#include "uefi/text.h"

namespace {

template <typename Protocol>
Result<Protocol*> ProtocolOnPath(const DevicePath& path) {
    return HandleProtocol<Protocol>(TRY(LocateDevicePath(Protocol::Guid, path)).Handle);
}

} // namespace

Result<PciLocation> PciLocationOf(const DevicePath& path) {
    auto* pci = TRY(ProtocolOnPath<EFI_PCI_IO_PROTOCOL>(path));
    UINTN segment = 0;
    PciLocation location;
    TRY(pci->GetLocation(pci, &segment, &location.Bus, &location.Device, &location.Function));
    return location;
}

Result<IdentifyData> ReadIdentifyData(EFI_DISK_INFO_PROTOCOL& drive) {
    IdentifyData data{};
    UINT32 size = data.size();
    TRY(drive.Identify(&drive, data.data(), &size));
    return data;
}

Result<String> ReadIdentifyText(const DevicePath& path, IdentifyField field) {
    const IdentifyData data = TRY(ReadIdentifyData(*TRY(ProtocolOnPath<EFI_DISK_INFO_PROTOCOL>(path))));
    String text;
    // Each 16-bit word has its first character in the high byte.
    for (UINTN index = field.Offset; index < field.Offset + field.Length && data[index ^ 1] != 0; ++index) {
        text += data[index ^ 1];
    }
    return String{Trim(text)};
}
