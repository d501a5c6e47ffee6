// A USB device that stands in for the administrator's password. `TVK_USBKEY_NAME` lists those that may.
#pragma once

#include "uefi/types.h"

// `records` is the variable's value: for each key a vendor, a product, and the string descriptor of its serial number.
bool IsListedUsbKey(Bytes records, UINT16 vendor, UINT16 product, StringView serial);

bool IsUsbKeyPresent();
