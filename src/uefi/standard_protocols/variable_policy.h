// The platform's variable policy: rules on the names, sizes and attributes of variables that its variable service
// enforces on every caller, this driver included, from their registration until the next reset.
#pragma once

#include "uefi/status.h"

// The fixed part of one rule. The lock's state record (for LOCK_ON_VARIABLE_STATE) and then the variable's name, in
// UCS-2 with its terminator and with '#' standing for one hexadecimal digit, follow it within `Size` bytes.
struct VARIABLE_POLICY_ENTRY {
    static constexpr UINT32 VERSION = 0x00010000;
    // Where `OffsetToName` equals `Size`, the rule covers every variable of the namespace.
    static constexpr UINT32 NO_SIZE_LIMIT = 0xFFFFFFFF;

    UINT32 Version;
    UINT16 Size;
    UINT16 OffsetToName;
    EFI_GUID Namespace;
    UINT32 MinSize;
    UINT32 MaxSize;
    UINT32 AttributesMustHave;
    UINT32 AttributesCantHave;
    UINT8 LockPolicyType;
    UINT8 Reserved[3];
};
static_assert(sizeof(VARIABLE_POLICY_ENTRY) == 44 && offsetof(VARIABLE_POLICY_ENTRY, LockPolicyType) == 40);

// The lock types of VARIABLE_POLICY_ENTRY::LockPolicyType.
enum : UINT8 {
    VARIABLE_POLICY_NO_LOCK = 0,
    VARIABLE_POLICY_LOCK_NOW = 1,
    VARIABLE_POLICY_LOCK_ON_CREATE = 2,
    // Locked while another variable exists, holds one byte, and that byte is the record's value.
    VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE = 3,
};

// After the fixed part, for LOCK_ON_VARIABLE_STATE alone: the state variable's namespace, the value that locks, a
// reserved byte and the state variable's name (no wildcards). 18 bytes before the name, so not a C struct.
constexpr UINT16 VARIABLE_LOCK_STATE_SIZE = 16 + 1 + 1;

struct VARIABLE_POLICY_PROTOCOL {
    static constexpr EFI_GUID Guid = "81D1675C-86F6-48DF-BD95-9A6E4F0925C3"_guid;
    static constexpr UINT64 REVISION = 0x0000000000010000;

    UINT64 Revision;
    // Turns enforcement off until reset. Never called.
    EFI_STATUS(EFIAPI* DisableVariablePolicy)();
    EFI_STATUS(EFIAPI* IsVariablePolicyEnabled)(BOOLEAN* state);
    // EFI_ALREADY_STARTED for a rule that is there already; EFI_WRITE_PROTECTED once the interface is locked.
    EFI_STATUS(EFIAPI* RegisterVariablePolicy)(const VARIABLE_POLICY_ENTRY* entry);
    EFI_STATUS(EFIAPI* DumpVariablePolicy)(UINT8* buffer, UINT32* size);
    EFI_STATUS(EFIAPI* LockVariablePolicy)();
};
