#include "uefi/runtime/halt.h"

#include "uefi/result.h"
#include "uefi/status_code.h"

namespace {

// Class software, subclass boot-service driver, "illegal software state".
constexpr EFI_STATUS_CODE_VALUE ILLEGAL_SOFTWARE_STATE = 0x03050007;

} // namespace

void HaltOnFatalError() {
    Ignore(ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_UNRECOVERED, ILLEGAL_SOFTWARE_STATE));
    __builtin_trap();
}
