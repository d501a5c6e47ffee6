// The named values from which the simulated board takes its readings and its faults. A test gives them at power-on and
// may change them at any time, so whoever needs one asks each time.
#pragma once

#include "uefi/types.h"

#include <optional>
#include <vector>

// Lines of "name=value".
void ApplyBoardSettings(std::string_view lines);

std::optional<std::string> BoardText(std::string_view name);
// Decimal, with or without a sign.
UINT64 BoardNumber(std::string_view name, UINT64 fallback);
// Two hexadecimal digits for each byte.
std::optional<std::vector<UINT8>> BoardBytes(std::string_view name);
