#include "boot/device_identifier.h"

#include "uefi/drive_info.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/usb_io.h"
#include "uefi/text.h"

namespace {

constexpr UINT16 USB_LANGUAGE_US_ENGLISH = 0x0409;

Result<String> ReadAtaSerial(EFI_HANDLE device) {
    return ReadIdentifyText(TRY(DevicePath::OfHandle(device)), IDENTIFY_SERIAL_NUMBER);
}

Result<String> ReadUsbSerial(EFI_HANDLE device) {
    auto* usb = FindProtocol<EFI_USB_IO_PROTOCOL>(device);
    EFI_USB_DEVICE_DESCRIPTOR descriptor{};
    if (usb == nullptr || IsError(usb->UsbGetDeviceDescriptor(usb, &descriptor)) || descriptor.StrSerialNumber == 0) {
        return EFI_NOT_FOUND;
    }
    CHAR16* serial = nullptr;
    TRY(usb->UsbGetStringDescriptor(usb, USB_LANGUAGE_US_ENGLISH, descriptor.StrSerialNumber, &serial));
    return TakePoolString(serial);
}

DeviceIdentity IdentityOf(BootDeviceKind kind, StringView serial) {
    DeviceIdentity identity{kind};
    std::ranges::transform(serial.substr(0, identity.Identifier.size() - 1), identity.Identifier.begin(),
                           [](CHAR16 character) { return static_cast<CHAR8>(character); });
    return identity;
}

} // namespace

DeviceIdentity GetDeviceIdentifier(const BBS_TABLE& entry) {
    EFI_HANDLE device = entry.DeviceHandle;
    if (device == nullptr) {
        return {};
    }
    if (const auto serial = ReadAtaSerial(device)) {
        return IdentityOf(DEVICE_KIND_ATA, *serial);
    }
    const auto serial = ReadUsbSerial(device);
    return serial ? IdentityOf(DEVICE_KIND_USB, *serial) : DeviceIdentity{};
}
