#include "core/password_lock.h"

#include "core/board_info.h"
#include "core/debug.h"
#include "uefi/variable.h"

namespace {

constexpr UINT8 LOCKED = 1;

bool gLockRequired = false;

UINT8 Rank(UINT8 policy) {
    switch (policy) {
    case ASK_AT_EVERY_START:
        return 2;
    case ASK_FOR_SETUP:
        return 1;
    default:
        return 0;
    }
}

// A copy with other attributes than the firmware gives it, or of another size, is not the firmware's and counts as
// none.
std::optional<UINT8> ReadPolicyCopy() {
    const auto copy = ReadFirmwareVariable<UINT8>(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid, {VARIABLE_NV_BS});
    return copy ? std::optional<UINT8>{*copy} : std::nullopt;
}

} // namespace

void RequirePasswordLock() {
    gLockRequired = true;
}

bool ArePasswordsLocked() {
    UINT32 attributes = 0;
    const auto state = ReadVariable<UINT8>(PASSWORDS_LOCKED_NAME, PasswordLockGuid, &attributes);
    return state && *state == LOCKED && attributes == VARIABLE_BS;
}

EFI_STATUS LockPasswordsUntilReset() {
    if (ArePasswordsLocked()) {
        return EFI_SUCCESS;
    }
    const EFI_STATUS status = WriteVariable(PASSWORDS_LOCKED_NAME, PasswordLockGuid, VARIABLE_BS, BytesOf(LOCKED));
    if (ArePasswordsLocked() || !gLockRequired) {
        return EFI_SUCCESS;
    }
    DebugPrint(DEBUG_ERROR, "The passwords cannot be locked (%r), so nothing but the firmware may start\n", status);
    return EFI_SECURITY_VIOLATION;
}

UINT8 StricterPasswordPolicy(UINT8 first, UINT8 second) {
    return Rank(second) > Rank(first) ? second : first;
}

UINT8 EffectivePasswordPolicy() {
    const UINT8 setup = ReadSetupField(SETUP_PASSWORD_POLICY).value_or(ASK_AT_EVERY_START);
    const auto copy = ReadPolicyCopy();
    return copy ? StricterPasswordPolicy(setup, *copy) : setup;
}

EFI_STATUS KeepPasswordPolicy(UINT8 policy) {
    if (ReadPolicyCopy() == policy) {
        return EFI_SUCCESS;
    }
    // A foreign copy would refuse the write.
    if (VariableExists(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid) && !ReadPolicyCopy()) {
        Ignore(DeleteVariable(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid));
    }
    const EFI_STATUS status =
        WriteVariable(PASSWORD_POLICY_COPY_NAME, PasswordLockGuid, VARIABLE_NV_BS, BytesOf(policy));
    if (IsError(status)) {
        DebugPrint(DEBUG_WARN, "The password policy is not kept beside the passwords: %r\n", status);
    }
    return status;
}

void KeepMissingPasswordPolicy() {
    if (ReadPolicyCopy()) {
        return;
    }
    if (const auto setup = ReadSetupField(SETUP_PASSWORD_POLICY)) {
        Ignore(KeepPasswordPolicy(*setup));
    }
}
