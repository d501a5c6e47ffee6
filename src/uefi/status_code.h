// Telling the platform how far the boot has come, and what went wrong.
#pragma once

#include "uefi/standard_protocols/status_code.h"

// EFI_NOT_FOUND on a platform that does not listen.
EFI_STATUS ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value);
