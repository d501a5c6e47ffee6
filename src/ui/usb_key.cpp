#include "ui/usb_key.h"

#include "core/debug.h"
#include "core/own_variable.h"
#include "protocols/browser_variables.h"
#include "uefi/protocol.h"
#include "uefi/usb.h"
#include "uefi/variable.h"

namespace {

struct UsbKeyRecord {
    struct Header {
        UINT16 Vendor;
        UINT16 Product;
        // Counts these two bytes and the serial number.
        UINT8 DescriptorLength;
        UINT8 DescriptorType;
    } Device;
    Bytes Serial;
};

Result<UsbKeyRecord> ReadRecord(ByteReader& reader) {
    constexpr UINTN DESCRIPTOR_HEADER_SIZE = 2;
    const auto header = TRY(reader.Read<UsbKeyRecord::Header>());
    if (header.DescriptorLength < DESCRIPTOR_HEADER_SIZE) {
        return EFI_INVALID_PARAMETER;
    }
    return UsbKeyRecord{header, TRY(reader.Take(header.DescriptorLength - DESCRIPTOR_HEADER_SIZE))};
}

// Whoever writes the list is administrator, so a list that the operating system could have written counts for nothing.
Result<Buffer<>> ReadBoardKeyList() {
    auto records = ReadOwnVariable(USB_KEY_LIST_VARIABLE);
    if (records.Status() == EFI_SECURITY_VIOLATION) {
        DebugPrint(DEBUG_WARN, "%s is not the board's, so no key stands in for the password\n",
                   USB_KEY_LIST_VARIABLE.Name);
    }
    return records;
}

} // namespace

bool IsListedUsbKey(Bytes records, UINT16 vendor, UINT16 product, StringView serial) {
    ByteReader reader{records};
    while (const auto record = ReadRecord(reader)) {
        if (record->Device.Vendor == vendor && record->Device.Product == product && !serial.empty() &&
            std::ranges::equal(record->Serial, ElementBytes(serial))) {
            return true;
        }
    }
    return false;
}

bool IsUsbKeyPresent() {
    const auto records = ReadBoardKeyList();
    return records && std::ranges::any_of(HandlesWith<EFI_USB_IO_PROTOCOL>(), [&](EFI_HANDLE handle) {
               auto* usb = FindProtocol<EFI_USB_IO_PROTOCOL>(handle);
               EFI_USB_DEVICE_DESCRIPTOR device{};
               return usb != nullptr && !IsError(usb->UsbGetDeviceDescriptor(usb, &device)) &&
                      IsListedUsbKey(*records, device.IdVendor, device.IdProduct,
                                     UsbString(*usb, device.StrSerialNumber));
           });
}
