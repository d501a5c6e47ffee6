// Which drivers manage a handle, and which children they have made of it.
#pragma once

#include "uefi/tables.h"

#include <optional>
#include <vector>

using Opening = EFI_OPEN_PROTOCOL_INFORMATION_ENTRY;

// Of all the handle's protocols but `except`, the openings that have one of the `attributes`.
std::vector<Opening> OpeningsOf(EFI_HANDLE handle, UINT32 attributes, std::optional<EFI_GUID> except = {});
