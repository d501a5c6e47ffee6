// Names of devices for the user.
#pragma once

#include "uefi/device_path.h"

// What the drivers that manage the controller call it, or else the bus driver that made it.
std::optional<String> GetControllerName(EFI_HANDLE controller);

// A short text of at most 511 characters, without the ACPI nodes.
String DevicePathToText(const DevicePath& path);
