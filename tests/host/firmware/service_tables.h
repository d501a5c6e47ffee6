// The tables of services. Their members go to the Firmware of the moment.
#pragma once

#include "uefi/tables.h"

namespace host {

EFI_BOOT_SERVICES MakeBootServices();
EFI_RUNTIME_SERVICES MakeRuntimeServices();

} // namespace host
