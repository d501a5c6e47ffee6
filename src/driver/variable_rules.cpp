#include "driver/variable_rules.h"

#include "core/debug.h"
#include "core/password_lock.h"
#include "core/variable_policy.h"
#include "forms/form_database.h"
#include "protocols/browser_variables.h"
#include "uefi/tables.h"

#include <array>

namespace {

constexpr UINT32 AUTHENTICATED_WRITES =
    EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;

// A secret that only the firmware writes, and only until something that is not the firmware's starts.
constexpr VariableRule LockedSecret(StringView name, const EFI_GUID& vendor, UINT32 cantHave, UINT32 size = 0) {
    return {.Name = name,
            .Namespace = vendor,
            .CantHave = cantHave,
            .MinSize = size,
            .MaxSize = size != 0 ? size : VARIABLE_POLICY_ENTRY::NO_SIZE_LIMIT,
            .Lock = VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE,
            .LockedWhile = PASSWORDS_LOCKED};
}

const std::array VARIABLE_RULES{
    // Volatile and one byte, so a reset takes it away; nobody changes it once it is made.
    VariableRule{.Name = PASSWORDS_LOCKED_NAME,
                 .Namespace = PasswordLockGuid,
                 .MustHave = EFI_VARIABLE_BOOTSERVICE_ACCESS,
                 .CantHave = EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITES,
                 .MinSize = 1,
                 .MaxSize = 1,
                 .Lock = VARIABLE_POLICY_LOCK_ON_CREATE},
    LockedSecret(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid, EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITES, 1),
    LockedSecret(u"SystemAccess", SystemAccessGuid,
                 EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITES, 1),
};

// The board names the password variables in its setup data.
constexpr UINT32 PASSWORD_VARIABLES[] = {VAR_INDEX_PASSWORDS, VAR_INDEX_PASSWORDS2};

bool Register(const VariableRule& rule) {
    const EFI_STATUS status = RegisterVariableRule(rule);
    if (IsError(status)) {
        DebugPrint(DEBUG_WARN, "%s is guarded by the driver's readers alone (%r)\n", rule.Name, status);
    }
    return !IsError(status);
}

} // namespace

void RegisterVariableRules() {
    for (const VariableRule& rule : VARIABLE_RULES) {
        if (Register(rule) && rule.Lock == VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE) {
            RequirePasswordLock();
        }
    }
}

void RegisterPasswordRules() {
    for (const UINT32 index : PASSWORD_VARIABLES) {
        const VariableRecord* record = GetVariableRecord(index);
        if (record == nullptr || record->Name.empty()) {
            continue;
        }
        if (Register(
                LockedSecret(record->Name, record->VendorGuid, EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITES))) {
            RequirePasswordLock();
        }
    }
}
