#include "driver/variable_rules.h"

#include "core/debug.h"
#include "core/own_variable.h"
#include "core/password_lock.h"
#include "core/variable_policy.h"
#include "forms/form_database.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tools/flash/flash_requests.h"
#include "uefi/tables.h"

#include <array>

namespace {

// A firmware-only variable may be written with exactly the attributes that the firmware gives it.
constexpr VariableRule OnlyAsTheFirmwareWrites(const FirmwareOnlyVariable& variable) {
    return {
        .Name = variable.Name,
        .Namespace = variable.Guid,
        .CantHave = EVERY_VARIABLE_ATTRIBUTE & ~(variable.Attributes.Attributes | variable.Attributes.Also),
    };
}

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

// The settings keep the operating system's access, but nobody may make them a variable that only a key can change.
constexpr VariableRule SETUP_RULE{
    .Name = SETUP_VARIABLE_NAME,
    .Namespace = SetupVariableGuid,
    .CantHave = AUTHENTICATED_WRITE_ATTRIBUTES,
};

const std::array VARIABLE_RULES{
    OnlyAsTheFirmwareWrites(BOOT_FLOW_VARIABLE),
    OnlyAsTheFirmwareWrites(TPM_BOOT_FLOW_VARIABLE),
    OnlyAsTheFirmwareWrites(USB_KEY_LIST_VARIABLE),
    OnlyAsTheFirmwareWrites(CONFIRMED_ME_IMAGE_VARIABLE),
    SETUP_RULE,
    // Volatile and one byte, so a reset takes it away; nobody changes it once it is made.
    VariableRule{.Name = PASSWORDS_LOCKED_NAME,
                 .Namespace = PasswordLockGuid,
                 .MustHave = EFI_VARIABLE_BOOTSERVICE_ACCESS,
                 .CantHave = EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITE_ATTRIBUTES,
                 .MinSize = 1,
                 .MaxSize = 1,
                 .Lock = VARIABLE_POLICY_LOCK_ON_CREATE},
    LockedSecret(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid,
                 EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITE_ATTRIBUTES, 1),
    // Only as the firmware writes it, and no more once something that is not the firmware's has started.
    LockedSecret(SYSTEM_ACCESS_VARIABLE.Name, SYSTEM_ACCESS_VARIABLE.Guid,
                 OnlyAsTheFirmwareWrites(SYSTEM_ACCESS_VARIABLE).CantHave, 1),
};

// The board names the password variables in its setup data.
constexpr UINT32 PASSWORD_VARIABLES[] = {VAR_INDEX_PASSWORDS, VAR_INDEX_PASSWORDS2};

bool Register(const VariableRule& rule) {
    const EFI_STATUS status = RegisterVariableRule(rule);
    if (IsError(status)) {
        DebugPrint(DEBUG_WARN, "%s is guarded by the driver's readers alone (%r)\n", rule.Name, status);
    } else {
        DebugPrint(DEBUG_INFO, "%s is guarded by the variable policy\n", rule.Name);
    }
    return !IsError(status);
}

// A Setup that only a key can change would refuse every save. Its values are what the machine has run with, so they
// stay, in a variable that the firmware can write again.
void TakeBackSetup() {
    UINT32 attributes = 0;
    const auto setup = GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid, &attributes);
    if (!setup || (attributes & AUTHENTICATED_WRITE_ATTRIBUTES) == 0) {
        return;
    }
    const EFI_STATUS deleted = DeleteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid);
    DebugPrint(DEBUG_WARN, "Setup with attributes %x only its signer could change: %a (%r)\n", attributes,
               IsError(deleted) ? "it cannot be deleted" : "written anew", deleted);
    if (!IsError(deleted)) {
        Ignore(WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, attributes & VARIABLE_NV_BS_RT, *setup));
    }
}

} // namespace

void RegisterVariableRules() {
    // A copy that someone else made first would keep the name from the firmware: it goes before the rules keep any
    // from coming back.
    for (const FirmwareOnlyVariable& variable : FIRMWARE_ONLY_VARIABLES) {
        Ignore(RemoveForeignCopy(variable));
    }
    // The update's digest, which core cannot list, goes as the others do; a copy of the lock left from a start before
    // its rule would refuse the lock for good, and with it every boot.
    for (const FirmwareOnlyVariable& variable : {CONFIRMED_ME_IMAGE_VARIABLE, PASSWORDS_LOCKED_VARIABLE}) {
        Ignore(RemoveForeignCopy(variable));
    }
    TakeBackSetup();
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
        if (Register(LockedSecret(record->Name, record->VendorGuid,
                                  EFI_VARIABLE_RUNTIME_ACCESS | AUTHENTICATED_WRITE_ATTRIBUTES))) {
            RequirePasswordLock();
        }
    }
}
