// Progress and error codes for the platform's listeners.
#pragma once

#include "uefi/status.h"

using EFI_STATUS_CODE_TYPE = UINT32;
using EFI_STATUS_CODE_VALUE = UINT32;

constexpr EFI_STATUS_CODE_TYPE EFI_PROGRESS_CODE = 0x00000001;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_CODE = 0x00000002;
constexpr EFI_STATUS_CODE_TYPE EFI_DEBUG_CODE = 0x00000003;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MINOR = 0x40000000;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_MAJOR = 0x80000000;
constexpr EFI_STATUS_CODE_TYPE EFI_ERROR_UNRECOVERED = 0x90000000;

struct EFI_STATUS_CODE_RUNTIME_PROTOCOL {
    static constexpr EFI_GUID Guid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

    EFI_STATUS(EFIAPI* ReportStatusCode)(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, UINT32 instance,
                                         const EFI_GUID* callerId, const void* data);
};
