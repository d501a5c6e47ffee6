#include "platform/console/consoles.h"

#include "platform/console/either_modifier.h"
#include "platform/console/extended_key_input.h"
#include "uefi/device_path.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/graphics_output.h"
#include "uefi/standard_protocols/pci_io.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/variable.h"

#include <array>

namespace {

constexpr UINT16 ANY_ID = 0xFFFF;
constexpr UsbClassNode ANY_USB_KEYBOARD{
    .VendorId = ANY_ID, .ProductId = ANY_ID, .DeviceClass = 3, .DeviceSubClass = 1, .DeviceProtocol = 1};

// The emulated adapter shows its monitor's EDID at the start of its register window.
constexpr UINT8 ADAPTER_REGISTER_BAR = 2;
constexpr std::array<UINT8, 8> EDID_SIGNATURE{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

std::array<UINT8, 128> gEdid;
EFI_EDID_ACTIVE_PROTOCOL gActiveEdid{gEdid.size(), gEdid.data()};

EFI_STATUS WriteConsoleVariable(StringView name, const DevicePath& path) {
    return WriteVariable(name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, path.AsBytes());
}

EFI_STATUS PublishEdid(EFI_HANDLE display, const DevicePath& path) {
    auto* adapter =
        TRY(HandleProtocol<EFI_PCI_IO_PROTOCOL>(TRY(LocateDevicePath(EFI_PCI_IO_PROTOCOL::Guid, path)).Handle));
    TRY(adapter->Mem.Read(adapter, EfiPciIoWidthUint8, ADAPTER_REGISTER_BAR, 0, gEdid.size(), gEdid.data()));
    return std::ranges::starts_with(gEdid, EDID_SIGNATURE) ? InstallProtocol(display, gActiveEdid) : EFI_NOT_FOUND;
}

} // namespace

EFI_STATUS JoinConsoleHandles() {
    // No keyboard is connected yet, so this is the console's. ConsoleInHandle may already name the output's handle.
    auto* input = TRY(LocateProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>());
    AcceptEitherModifier(*input);
    TRY(InstallProtocol(gST->ConsoleOutHandle, *gST->ConIn));
    TRY(InstallProtocol(gST->ConsoleOutHandle, *input));
    TRY(InstallExtendedKeyInput(gST->ConsoleOutHandle, *input));

    gST->ConsoleInHandle = gST->ConsoleOutHandle;
    UINT32 checksum = gST->Hdr.CRC32 = 0;
    TRY(gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &checksum));
    gST->Hdr.CRC32 = checksum;
    return EFI_SUCCESS;
}

EFI_STATUS NameKeyboards() {
    return WriteConsoleVariable(u"ConIn", DevicePath{}.Append(ANY_USB_KEYBOARD));
}

EFI_STATUS ConnectDisplay() {
    for (EFI_HANDLE display : HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
        if (const auto path = DevicePath::OfHandle(display)) {
            Ignore(PublishEdid(display, *path));
            TRY(WriteConsoleVariable(u"ConOut", *path));
            return gBS->ConnectController(display, nullptr, nullptr, true);
        }
    }
    return EFI_NOT_FOUND;
}
