// The variable that holds the two setup passwords and the choice of a quiet boot.
#pragma once

#include "uefi/result.h"

#include <array>

constexpr UINTN MAX_PASSWORD_LENGTH = 16;

// Encoded, or in plain upper case. All zeros when there is no password.
using StoredPassword = std::array<CHAR16, MAX_PASSWORD_LENGTH>;

struct PasswordRecord {
    StoredPassword User;
    StoredPassword Administrator;
    bool QuietBoot;
};

// The value being edited, else the stored one. EFI_NOT_FOUND also for a variable of another length than 65 bytes.
Result<PasswordRecord> ReadPasswordRecord();

struct InstalledPasswords {
    bool User = false;
    bool Administrator = false;

    bool Any() const { return User || Administrator; }
};

InstalledPasswords GetInstalledPasswords();
