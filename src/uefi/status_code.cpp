#include "uefi/status_code.h"

#include "uefi/protocol.h"

EFI_STATUS ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value) {
    const auto* listener = TRY(LocateOnce<EFI_STATUS_CODE_RUNTIME_PROTOCOL>());
    return listener->ReportStatusCode(type, value, 0, nullptr, nullptr);
}
