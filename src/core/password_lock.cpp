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
    const FirmwareOnlyVariable& stored = PASSWORD_POLICY_COPY_VARIABLE;
    const auto copy = ReadFirmwareVariable<UINT8>(stored.Name, stored.Guid, stored.Attributes);
    return copy ? std::optional<UINT8>{*copy} : std::nullopt;
}

// The stricter of two policy bytes: every start, then entering setup, then never.
UINT8 StricterPasswordPolicy(UINT8 first, UINT8 second) {
    return Rank(second) > Rank(first) ? second : first;
}

} // namespace

void RequirePasswordLock() {
    gLockRequired = true;
}

bool ArePasswordsLocked() {
    const FirmwareOnlyVariable& lock = PASSWORDS_LOCKED_VARIABLE;
    const auto state = ReadFirmwareVariable<UINT8>(lock.Name, lock.Guid, lock.Attributes);
    return state && *state == LOCKED;
}

EFI_STATUS LockPasswordsUntilReset() {
    if (ArePasswordsLocked()) {
        return EFI_SUCCESS;
    }
    const EFI_STATUS status = WriteVariable(PASSWORDS_LOCKED_VARIABLE.Name, PASSWORDS_LOCKED_VARIABLE.Guid,
                                            PASSWORDS_LOCKED_VARIABLE.Attributes.Attributes, BytesOf(LOCKED));
    if (ArePasswordsLocked() || !gLockRequired) {
        return EFI_SUCCESS;
    }
    DebugPrint(DEBUG_ERROR, "The passwords cannot be locked (%r), so nothing but the firmware may start\n", status);
    return EFI_SECURITY_VIOLATION;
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
    const FirmwareOnlyVariable& stored = PASSWORD_POLICY_COPY_VARIABLE;
    Ignore(RemoveForeignCopy(stored));
    const EFI_STATUS status = WriteVariable(stored.Name, stored.Guid, stored.Attributes.Attributes, BytesOf(policy));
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
