#include "core/variable_policy.h"

#include "uefi/protocol.h"

#include <cstring>

namespace {

void AppendBytes(std::vector<UINT8>& entry, Bytes bytes) {
    entry.insert(entry.end(), bytes.begin(), bytes.end());
}

void AppendName(std::vector<UINT8>& entry, StringView name) {
    for (const CHAR16 character : name) {
        AppendBytes(entry, BytesOf(character));
    }
    AppendBytes(entry, BytesOf(CHAR16{0}));
}

} // namespace

Result<std::vector<UINT8>> EncodeVariableRule(const VariableRule& rule) {
    const bool stateLock = rule.Lock == VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE;
    if (stateLock != rule.LockedWhile.has_value() || (stateLock && rule.LockedWhile->Name.empty())) {
        return EFI_INVALID_PARAMETER;
    }
    VARIABLE_POLICY_ENTRY header{
        .Version = VARIABLE_POLICY_ENTRY::VERSION,
        .Namespace = rule.Namespace,
        .MinSize = rule.MinSize,
        .MaxSize = rule.MaxSize,
        .AttributesMustHave = rule.MustHave,
        .AttributesCantHave = rule.CantHave,
        .LockPolicyType = rule.Lock,
    };
    std::vector<UINT8> entry(sizeof(header));
    if (stateLock) {
        const VariableLockState& state = *rule.LockedWhile;
        AppendBytes(entry, BytesOf(state.Namespace));
        entry.push_back(state.Value);
        entry.push_back(0);
        AppendName(entry, state.Name);
    }
    const UINTN offsetToName = entry.size();
    if (!rule.Name.empty()) {
        AppendName(entry, rule.Name);
    }
    if (entry.size() > UINT16_MAX) {
        return EFI_INVALID_PARAMETER;
    }
    header.Size = static_cast<UINT16>(entry.size());
    header.OffsetToName = static_cast<UINT16>(rule.Name.empty() ? entry.size() : offsetToName);
    std::memcpy(entry.data(), &header, sizeof(header));
    return entry;
}

EFI_STATUS RegisterVariableRule(const VariableRule& rule) {
    auto* policy = FindOnce<VARIABLE_POLICY_PROTOCOL>();
    BOOLEAN enabled = 0;
    if (policy == nullptr || IsError(policy->IsVariablePolicyEnabled(&enabled)) || enabled == 0) {
        return EFI_UNSUPPORTED;
    }
    const std::vector<UINT8> entry = TRY(EncodeVariableRule(rule));
    const EFI_STATUS status =
        policy->RegisterVariablePolicy(reinterpret_cast<const VARIABLE_POLICY_ENTRY*>(entry.data()));
    return status == EFI_ALREADY_STARTED ? EFI_SUCCESS : status;
}
