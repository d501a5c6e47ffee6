// Reaches the values that drivers keep themselves, through the HII configuration routing.
#pragma once

#include "uefi/memory.h"
#include "uefi/standard_protocols/hii_config.h"

struct ControlRecord;
struct VariableRecord;

// Of the driver that published a package list.
Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindConfigAccess(EFI_HII_HANDLE handle);

Result<String> GetVariableConfigHeader(const VariableRecord& record);

// At most `width` bytes, and at least one.
Result<Buffer<>> ReadVariableViaConfig(UINT32 index, UINTN offset, UINTN width);
EFI_STATUS WriteVariableViaConfig(UINT32 index, Bytes value);

// Routes the configuration string of an ACTION question, if it has one.
EFI_STATUS RouteActionConfig(const ControlRecord& control);
