// The platform's variable policy: the rules that drivers register, and the check of every write against them. Its
// protocol takes no `self`, so it serves the firmware of the moment.
#pragma once

#include "uefi/result.h"
#include "uefi/standard_protocols/variable_policy.h"

#include <optional>
#include <vector>

namespace host {

class VariableStore;

class VariablePolicy {
public:
    struct LockState {
        EFI_GUID Namespace;
        UINT8 Value;
        String Name;
    };
    struct Rule {
        EFI_GUID Namespace;
        // Empty for every variable of the namespace; '#' matches one hexadecimal digit.
        String Name;
        UINT32 MinSize;
        UINT32 MaxSize;
        UINT32 MustHave;
        UINT32 CantHave;
        UINT8 Lock;
        std::optional<LockState> LockedWhile;
    };

    VariablePolicy();

    // EFI_SUCCESS, or what the variable service answers for a write that breaks the rule that governs the name.
    EFI_STATUS Check(const VariableStore& store, StringView name, const EFI_GUID& guid, UINT32 attributes,
                     UINTN size) const;

    // The rule that governs a name: the one with fewest wildcards, the earliest among equals.
    const Rule* RuleFor(StringView name, const EFI_GUID& guid) const;

    // A platform without a variable policy: the protocol is still there but reports itself off and enforces nothing.
    bool Enabled = true;
    // Set by LockVariablePolicy, as the platform does at the end of DXE.
    bool InterfaceLocked = false;
    std::vector<Rule> Rules;

    VARIABLE_POLICY_PROTOCOL Protocol;

private:
    EFI_STATUS Register(const VARIABLE_POLICY_ENTRY* entry);
    bool IsLocked(const VariableStore& store, const Rule& rule, bool exists) const;

    static EFI_STATUS EFIAPI DisableCall();
    static EFI_STATUS EFIAPI IsEnabledCall(BOOLEAN* state);
    static EFI_STATUS EFIAPI RegisterCall(const VARIABLE_POLICY_ENTRY* entry);
    static EFI_STATUS EFIAPI DumpCall(UINT8* buffer, UINT32* size);
    static EFI_STATUS EFIAPI LockCall();
};

} // namespace host
