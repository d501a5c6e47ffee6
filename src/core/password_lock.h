// What the setup password stands on is the firmware's alone until the next reset, once anything that is not the
// firmware's own code is about to run: the password variables, the access level and the policy that says when the
// password is asked for. The platform's variable policy keeps them locked while `PasswordsLocked` holds 1, and that
// variable itself cannot change once it is made. Setup, the login and a save write them before that point.
//
// The policy also lives in `Setup`, which the operating system may write. A copy of it, beside the passwords and locked
// with them, is kept at every save, and POST follows whichever of the two asks for the password more often.
#pragma once

#include "core/own_variable.h"
#include "core/variable_policy.h"
#include "protocols/browser_variables.h"

inline constexpr StringView PASSWORDS_LOCKED_NAME = u"PasswordsLocked";
inline constexpr StringView PASSWORD_POLICY_COPY_NAME = u"SetupPasswordPolicy";
inline constexpr VariableLockState PASSWORDS_LOCKED{PASSWORDS_LOCKED_NAME, PasswordLockGuid, 1};
// The lock itself: one that outlasts the reset, or that the operating system could see, is not the firmware's.
inline constexpr FirmwareOnlyVariable PASSWORDS_LOCKED_VARIABLE{PASSWORDS_LOCKED_NAME, PasswordLockGuid, {VARIABLE_BS}};
inline constexpr FirmwareOnlyVariable PASSWORD_POLICY_COPY_VARIABLE{
    PASSWORD_POLICY_COPY_NAME, PasswordLockGuid, {VARIABLE_NV_BS}};

// The values of Setup's password policy byte.
enum PasswordPolicy : UINT8 { ASK_FOR_SETUP = 1, ASK_AT_EVERY_START = 2 };

// Called once the rules that hold the lock are in force: from then on a lock that cannot be seen to hold stops the
// launch that asked for it.
void RequirePasswordLock();

// EFI_SUCCESS once the lock holds, or where the platform has no policy to hold it. EFI_SECURITY_VIOLATION where the
// rules are in force and the lock cannot be set: nothing that is not the firmware's may start then.
[[nodiscard]] EFI_STATUS LockPasswordsUntilReset();

// Whether the lock has been set in this boot, by this driver or by anybody.
bool ArePasswordsLocked();

// The stricter of `Setup`'s byte and the locked copy; ASK_AT_EVERY_START when `Setup` cannot be read.
UINT8 EffectivePasswordPolicy();

// Writes the copy where it differs from `policy`. Fails where it does and the lock holds.
[[nodiscard]] EFI_STATUS KeepPasswordPolicy(UINT8 policy);

// A board whose store has no copy yet takes the policy that `Setup` holds now.
void KeepMissingPasswordPolicy();
