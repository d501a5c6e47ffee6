// The files that QEMU's -fw_cfg option hands to the firmware.
#pragma once

#include "uefi/memory.h"

Result<Buffer<>> ReadConfigFile(std::string_view name);
