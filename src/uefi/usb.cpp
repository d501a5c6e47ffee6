#include "uefi/usb.h"

#include "uefi/text.h"

String UsbString(EFI_USB_IO_PROTOCOL& usb, UINT8 index) {
    UINT16* languages = nullptr; // stays the bus driver's
    UINT16 size = 0;
    CHAR16* text = nullptr;
    if (index == 0 || IsError(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) || size < sizeof(*languages) ||
        IsError(usb.UsbGetStringDescriptor(&usb, languages[0], index, &text))) {
        return {};
    }
    return TakePoolString(text);
}
