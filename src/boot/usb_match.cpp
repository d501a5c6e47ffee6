#include "boot/usb_match.h"

#include "uefi/protocol.h"
#include "uefi/usb.h"

#include <limits>

namespace {

// A field of a class node whose bits are all set matches anything.
template <typename T>
bool FieldMatches(T wanted, T actual) {
    return wanted == std::numeric_limits<T>::max() || wanted == actual;
}

bool ClassMatches(const UsbClassNode& wanted, UINT8 deviceClass, UINT8 subClass, UINT8 protocol) {
    return FieldMatches(wanted.DeviceClass, deviceClass) && FieldMatches(wanted.DeviceSubClass, subClass) &&
           FieldMatches(wanted.DeviceProtocol, protocol);
}

bool MatchesClass(const UsbClassNode& wanted, EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
    if (!FieldMatches(wanted.VendorId, device.IdVendor) || !FieldMatches(wanted.ProductId, device.IdProduct)) {
        return false;
    }
    if (ClassMatches(wanted, device.DeviceClass, device.DeviceSubClass, device.DeviceProtocol)) {
        return true;
    }
    // A device of class 0, which every USB disk is, states its class with each interface.
    EFI_USB_INTERFACE_DESCRIPTOR interface{};
    return device.DeviceClass == 0 && !IsError(usb.UsbGetInterfaceDescriptor(&usb, &interface)) &&
           ClassMatches(wanted, interface.InterfaceClass, interface.InterfaceSubClass, interface.InterfaceProtocol);
}

bool Matches(const DevicePathNode& node, EFI_USB_IO_PROTOCOL& usb) {
    EFI_USB_DEVICE_DESCRIPTOR device{};
    if (IsError(usb.UsbGetDeviceDescriptor(&usb, &device))) {
        return false;
    }
    if (const auto wanted = node.As<UsbClassNode>()) {
        return MatchesClass(*wanted, usb, device);
    }
    const auto wanted = node.As<UsbWwidNode>();
    if (!wanted || wanted->VendorId != device.IdVendor || wanted->ProductId != device.IdProduct) {
        return false;
    }
    ByteReader serial{node.Data.subspan(sizeof(UsbWwidNode))};
    return serial.Ucs2Field(serial.Remaining() / sizeof(CHAR16)).value_or(String{}) ==
           UsbString(usb, device.StrSerialNumber);
}

} // namespace

std::vector<EFI_HANDLE> FindUsbDevices(const DevicePathNode& node) {
    if (!node.As<UsbClassNode>() && !node.As<UsbWwidNode>()) {
        return {};
    }
    auto devices = HandlesWith<EFI_USB_IO_PROTOCOL>();
    std::erase_if(devices, [&](EFI_HANDLE handle) {
        auto* usb = FindProtocol<EFI_USB_IO_PROTOCOL>(handle);
        return usb == nullptr || !Matches(node, *usb);
    });
    return devices;
}
