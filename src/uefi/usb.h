// The texts by which a USB device names itself.
#pragma once

#include "uefi/standard_protocols/usb_io.h"

// `index` is one of the device descriptor's. In the device's first language; empty when it has no such text.
String UsbString(EFI_USB_IO_PROTOCOL& usb, UINT8 index);
