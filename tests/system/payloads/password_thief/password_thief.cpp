// Stands in for a loader that is not the firmware's: it tries to take away what the setup password stands on, and
// reports what each attempt got. Then it returns, and the firmware goes on.

#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/system/payloads/payload.h"
#include "uefi/variable.h"

#include <array>

namespace {

// The reference board's password record.
constexpr EFI_GUID PASSWORD_VENDOR = "C6F3A1D8-27B9-4E54-8D30-5A91E7C2046B"_guid;

void Attempt(StringView what, EFI_STATUS status) {
    Report(u"thief: %s %r", what, status);
}

EFI_STATUS LowerSetupPolicy() {
    UINT32 attributes = 0;
    Buffer<> setup = TRY(GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid, &attributes));
    SETUP_PASSWORD_POLICY.Set(setup, 0);
    return WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes, setup);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    const std::array<UINT8, 65> noPasswords{};
    const UINT8 administrator = 0;
    const UINT8 neverAsk = 0;
    Attempt(u"delete passwords", DeleteVariable(u"SetupPasswords", PASSWORD_VENDOR));
    Attempt(u"clear passwords",
            WriteVariable(u"SetupPasswords", PASSWORD_VENDOR, VARIABLE_NV_BS, ElementBytes(noPasswords)));
    Attempt(u"raise access", WriteVariable(u"SystemAccess", SystemAccessGuid, VARIABLE_BS, BytesOf(administrator)));
    Attempt(u"lower policy",
            WriteVariable(u"SetupPasswordPolicy", PasswordLockGuid, VARIABLE_NV_BS, BytesOf(neverAsk)));
    Attempt(u"lower setup's policy", LowerSetupPolicy());
    Attempt(u"delete policy", DeleteVariable(u"SetupPasswordPolicy", PasswordLockGuid));
    Attempt(u"unlock", DeleteVariable(u"PasswordsLocked", PasswordLockGuid));
    Report(u"thief: done");
    return EFI_SUCCESS;
}
