// Reads the load options from their variables, and brings BootOrder and DriverOrder into line with them.
#pragma once

#include "uefi/memory.h"

#include <optional>
#include <vector>

// Rebuilds both option lists and the hot keys. A malformed option is passed over. In first-option-only mode it reads
// just that option and writes nothing.
EFI_STATUS EnumerateLoadOptions();

// Those of the global vendor GUID, in the firmware's order.
std::vector<String> GlobalVariableNames();
// The number in a name that is `prefix` and four hexadecimal digits, all in either case.
std::optional<UINT16> NumberInVariableName(const String& name, StringView prefix);

// BootOrder as it is stored; empty when there is none.
Buffer<UINT16> ReadBootOrder();
