// One interface of a USB device.
#pragma once

#include "uefi/status.h"

#pragma pack(push, 1)

struct EFI_USB_DEVICE_REQUEST {
    UINT8 RequestType;
    UINT8 Request;
    UINT16 Value;
    UINT16 Index;
    UINT16 Length;
};

struct EFI_USB_DEVICE_DESCRIPTOR {
    UINT8 Length;
    UINT8 DescriptorType;
    UINT16 BcdUsb;
    UINT8 DeviceClass;
    UINT8 DeviceSubClass;
    UINT8 DeviceProtocol;
    UINT8 MaxPacketSize0;
    UINT16 IdVendor;
    UINT16 IdProduct;
    UINT16 BcdDevice;
    UINT8 StrManufacturer;
    UINT8 StrProduct;
    UINT8 StrSerialNumber;
    UINT8 NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct EFI_USB_INTERFACE_DESCRIPTOR {
    UINT8 Length;
    UINT8 DescriptorType;
    UINT8 InterfaceNumber;
    UINT8 AlternateSetting;
    UINT8 NumEndpoints;
    UINT8 InterfaceClass;
    UINT8 InterfaceSubClass;
    UINT8 InterfaceProtocol;
    UINT8 Interface;
};

struct EFI_USB_ENDPOINT_DESCRIPTOR {
    UINT8 Length;
    UINT8 DescriptorType;
    UINT8 EndpointAddress;
    UINT8 Attributes;
    UINT16 MaxPacketSize;
    UINT8 Interval;
};

#pragma pack(pop)

enum EFI_USB_DATA_DIRECTION : UINT32 { EfiUsbDataIn, EfiUsbDataOut, EfiUsbNoData };

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS(EFIAPI*)(void* data, UINTN size, void* context, UINT32 result);

struct EFI_USB_IO_PROTOCOL {
    static constexpr EFI_GUID Guid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

    EFI_STATUS(EFIAPI* UsbControlTransfer)(EFI_USB_IO_PROTOCOL* self, const EFI_USB_DEVICE_REQUEST* request,
                                           EFI_USB_DATA_DIRECTION direction, UINT32 timeout, void* data, UINTN size,
                                           UINT32* result);
    EFI_STATUS(EFIAPI* UsbBulkTransfer)(EFI_USB_IO_PROTOCOL* self, UINT8 endpoint, void* data, UINTN* size,
                                        UINTN timeout, UINT32* result);
    EFI_STATUS(EFIAPI* UsbAsyncInterruptTransfer)(EFI_USB_IO_PROTOCOL* self, UINT8 endpoint, BOOLEAN isNewTransfer,
                                                  UINTN pollingInterval, UINTN size,
                                                  EFI_ASYNC_USB_TRANSFER_CALLBACK callback, void* context);
    EFI_STATUS(EFIAPI* UsbSyncInterruptTransfer)(EFI_USB_IO_PROTOCOL* self, UINT8 endpoint, void* data, UINTN* size,
                                                 UINTN timeout, UINT32* result);
    void* UsbIsochronousTransfer;
    void* UsbAsyncIsochronousTransfer;
    EFI_STATUS(EFIAPI* UsbGetDeviceDescriptor)(EFI_USB_IO_PROTOCOL* self, EFI_USB_DEVICE_DESCRIPTOR* descriptor);
    void* UsbGetConfigDescriptor;
    EFI_STATUS(EFIAPI* UsbGetInterfaceDescriptor)(EFI_USB_IO_PROTOCOL* self, EFI_USB_INTERFACE_DESCRIPTOR* descriptor);
    EFI_STATUS(EFIAPI* UsbGetEndpointDescriptor)(EFI_USB_IO_PROTOCOL* self, UINT8 index,
                                                 EFI_USB_ENDPOINT_DESCRIPTOR* descriptor);
    EFI_STATUS(EFIAPI* UsbGetStringDescriptor)(EFI_USB_IO_PROTOCOL* self, UINT16 language, UINT8 id, CHAR16** text);
    EFI_STATUS(EFIAPI* UsbGetSupportedLanguages)(EFI_USB_IO_PROTOCOL* self, UINT16** languages, UINT16* tableSize);
    EFI_STATUS(EFIAPI* UsbPortReset)(EFI_USB_IO_PROTOCOL* self);
};
