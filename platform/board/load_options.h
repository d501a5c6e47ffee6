// Boot#### variables, as the platform writes and reads them.
#pragma once

#include "uefi/device_path.h"

String OptionName(UINT16 number);

// An active option.
EFI_STATUS WriteLoadOption(UINT16 number, StringView description, const DevicePath& path);
Result<DevicePath> ReadOptionPath(UINT16 number);
