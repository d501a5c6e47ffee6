// Rules that keep a variable the firmware's own, registered with the platform's variable policy. Its variable service
// then refuses a write that breaks one to everybody, the operating system and code started before it included. Rules
// last until the next reset, so they are registered at every start, before the end of DXE locks the interface.
#pragma once

#include "uefi/result.h"
#include "uefi/standard_protocols/variable_policy.h"

#include <optional>
#include <vector>

// A variable whose one-byte value locks another while it holds `Value`.
struct VariableLockState {
    StringView Name;
    EFI_GUID Namespace;
    UINT8 Value;
};

struct VariableRule {
    // '#' stands for one hexadecimal digit; empty for every variable of the namespace.
    StringView Name;
    EFI_GUID Namespace;
    // A write must carry all of these, and none of those.
    UINT32 MustHave = 0;
    UINT32 CantHave = 0;
    UINT32 MinSize = 0;
    UINT32 MaxSize = VARIABLE_POLICY_ENTRY::NO_SIZE_LIMIT;
    UINT8 Lock = VARIABLE_POLICY_NO_LOCK;
    // For VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE.
    std::optional<VariableLockState> LockedWhile;
};

// The entry as the protocol takes it: the fixed part, the lock's state record and the name. Fails for a rule that no
// entry can hold (a state lock without its state, or a name too long for the 16-bit size).
Result<std::vector<UINT8>> EncodeVariableRule(const VariableRule& rule);

// EFI_SUCCESS also for a rule that is there already. EFI_UNSUPPORTED where the platform has no variable policy or does
// not enforce it; then only the driver's own readers guard these variables.
[[nodiscard]] EFI_STATUS RegisterVariableRule(const VariableRule& rule);
