// The one rule by which a typed password is held against a stored one, in setup and at power-on.
#pragma once

#include "uefi/secret.h"

struct ControlRecord;

// The question's whole field in the current values; zeros if it has no value.
Result<SecretBytes> ReadStoredPassword(const ControlRecord& question);

// `stored` is the whole field.
constexpr bool IsPasswordSet(std::span<const CHAR16> stored) {
    return !stored.empty() && stored.front() != 0;
}

// An `encoded` field ignores case, and may also hold the password plain, as a board's own tools write it.
bool CheckPassword(std::span<const CHAR16> stored, StringView typed, bool encoded);
