// The driver of the emulator's USB tablet, and the entry point of this image.
#include "platform/drivers/pointer/mouse_pointer.h"
#include "uefi/byte_reader.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/component_name.h"
#include "uefi/standard_protocols/driver_binding.h"
#include "uefi/standard_protocols/usb_io.h"

namespace {

// The layout of a report is known, not read from the device's descriptor, so only this vendor's tablet is taken.
constexpr UINT16 EMULATOR_VENDOR = 0x0627;
constexpr UINT8 HID_CLASS = 3;
// Its keyboard and mouse have the boot subclass.
constexpr UINT8 NO_SUBCLASS = 0;
constexpr UINTN POLLING_MILLISECONDS = 8;

// A report is a button byte, two 16-bit coordinates and a signed wheel byte. Coordinates above
// 0x7FFF are cut to that, the highest that TabletReport allows, and the wheel changes sign because
// TabletReport counts upwards as negative: 1 becomes -1.
Result<TabletReport> ParseReport(Bytes data) {
    ByteReader reader{data};
    TabletReport report;
    report.Buttons = TRY(reader.U8());
    report.Position.X = std::min<int>(TRY(reader.U16()), TABLET_RANGE - 1);
    report.Position.Y = std::min<int>(TRY(reader.U16()), TABLET_RANGE - 1);
    report.Wheel = -TRY(reader.Read<INT8>());
    return report;
}

EFI_STATUS EFIAPI OnReport(void* data, UINTN size, void* /*context*/, UINT32 result) {
    // A failed transfer carries no report to parse, so the pointer keeps its last state.
    if (result != 0 || data == nullptr) {
        return EFI_DEVICE_ERROR;
    }
    ReportToMousePointer(TRY(ParseReport({static_cast<const UINT8*>(data), size})));
    return EFI_SUCCESS;
}

// The endpoint that reports come from; EFI_UNSUPPORTED for any other device.
Result<EFI_USB_ENDPOINT_DESCRIPTOR> TabletEndpoint(EFI_USB_IO_PROTOCOL* usb) {
    // Supported may be asked about any kind of controller, and those without USB I/O end here.
    if (usb == nullptr) {
        return EFI_UNSUPPORTED;
    }
    EFI_USB_DEVICE_DESCRIPTOR device;
    EFI_USB_INTERFACE_DESCRIPTOR interface;
    TRY(usb->UsbGetDeviceDescriptor(usb, &device));
    TRY(usb->UsbGetInterfaceDescriptor(usb, &interface));
    if (device.IdVendor != EMULATOR_VENDOR || interface.InterfaceClass != HID_CLASS ||
        interface.InterfaceSubClass != NO_SUBCLASS) {
        return EFI_UNSUPPORTED;
    }
    EFI_USB_ENDPOINT_DESCRIPTOR endpoint;
    TRY(usb->UsbGetEndpointDescriptor(usb, 0, &endpoint));
    return endpoint;
}

// Starts the periodic transfer, with the pointer protocol installed first. That installation
// outlasts the device: Stop leaves it in place, and a later Listen finds it there and only starts
// the transfer.
EFI_STATUS Listen(EFI_USB_IO_PROTOCOL* usb) {
    const auto endpoint = TRY(TabletEndpoint(usb));
    TRY(InstallMousePointer());
    return usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, true, POLLING_MILLISECONDS,
                                          endpoint.MaxPacketSize, OnReport, nullptr);
}

// Agent and controller must be the same as in Start's OpenProtocol, or the firmware finds no
// opening to close.
EFI_STATUS Release(EFI_HANDLE controller) {
    return gBS->CloseProtocol(controller, &EFI_USB_IO_PROTOCOL::Guid, gImageHandle, controller);
}

EFI_STATUS EFIAPI Supported(EFI_DRIVER_BINDING_PROTOCOL* /*self*/, EFI_HANDLE controller,
                            const EFI_DEVICE_PATH_PROTOCOL* /*remainingPath*/) {
    return TabletEndpoint(FindProtocol<EFI_USB_IO_PROTOCOL>(controller)).Status();
}

EFI_STATUS EFIAPI Start(EFI_DRIVER_BINDING_PROTOCOL* /*self*/, EFI_HANDLE controller,
                        const EFI_DEVICE_PATH_PROTOCOL* /*remainingPath*/) {
    void* usb = nullptr;
    // Opening by driver claims the device: while it is held, another driver's attempt to open it
    // the same way is refused. A failure here returns at once, as there is nothing to release.
    TRY(gBS->OpenProtocol(controller, &EFI_USB_IO_PROTOCOL::Guid, &usb, gImageHandle, controller,
                          EFI_OPEN_PROTOCOL_BY_DRIVER));
    const EFI_STATUS status = Listen(static_cast<EFI_USB_IO_PROTOCOL*>(usb));
    // Without this, a device that failed to start would stay claimed.
    if (IsError(status)) {
        Ignore(Release(controller));
    }
    return status;
}

EFI_STATUS EFIAPI Stop(EFI_DRIVER_BINDING_PROTOCOL* /*self*/, EFI_HANDLE controller, UINTN /*childCount*/,
                       EFI_HANDLE* /*children*/) {
    // The driver keeps no record for each device, so the endpoint is read afresh. The transfer is
    // cancelled before the protocol is closed, while the device is still held; if the endpoint
    // cannot be read, the device is released all the same.
    auto* usb = FindProtocol<EFI_USB_IO_PROTOCOL>(controller);
    if (const auto endpoint = TabletEndpoint(usb)) {
        Ignore(usb->UsbAsyncInterruptTransfer(usb, endpoint->EndpointAddress, false, 0, 0, nullptr, nullptr));
    }
    return Release(controller);
}

// The names by which the shell and setup's driver lists know it.
EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL* /*self*/, const CHAR8* /*language*/,
                                const CHAR16** name) {
    *name = u"USB Tablet Pointer";
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL* /*self*/, EFI_HANDLE controller, EFI_HANDLE child,
                                    const CHAR8* /*language*/, const CHAR16** name) {
    // The driver creates no child handles, so only the controller itself has a name.
    if (child != nullptr || IsError(TabletEndpoint(FindProtocol<EFI_USB_IO_PROTOCOL>(controller)).Status())) {
        return EFI_UNSUPPORTED;
    }
    *name = u"USB Tablet";
    return EFI_SUCCESS;
}

EFI_DRIVER_BINDING_PROTOCOL gBinding{.Supported = Supported, .Start = Start, .Stop = Stop, .Version = 0x10};
EFI_COMPONENT_NAME2_PROTOCOL gComponentName{GetDriverName, GetControllerName, "en"};

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    // The binding must carry its handles before it is installed, since the firmware may call it
    // from then on. The name goes on the same handle, where those who list drivers look for it.
    gBinding.ImageHandle = imageHandle;
    gBinding.DriverBindingHandle = imageHandle;
    TRY(InstallProtocol(imageHandle, gComponentName));
    return InstallProtocol(imageHandle, gBinding);
}
