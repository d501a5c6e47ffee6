/*
 * Keeps the rules that drivers register about variables and judges each proposed write by the one
 * rule that fits its name best. Register checks an entry of variable length and unpacks it into a
 * Rule; Check then finds the rule, tests its lock and last its limits on size and attributes. The
 * protocol's static calls reach the policy through the current firmware. Once the interface is
 * locked no more rules are taken, but those present stay in force.
 */
#include "tests/host/firmware/variable_policy.h"

#include "tests/host/firmware/firmware.h"
#include "uefi/byte_reader.h"
#include "uefi/text.h"

#include <algorithm>

namespace host {

namespace {

VariablePolicy& Current() {
    return Firmware::Current().Variables.Policy;
}

// A name up to its terminator, which must lie inside the entry.
std::optional<String> NameAt(Bytes entry, UINTN offset) {
    ByteReader reader{entry};
    if (IsError(reader.Seek(offset))) {
        return std::nullopt;
    }
    auto name = reader.Ucs2String();
    return name ? std::optional<String>{std::move(*name)} : std::nullopt;
}

// The number of wildcards, or nothing when the pattern does not match.
std::optional<UINTN> Wildcards(const String& pattern, StringView name) {
    if (pattern.empty()) {
        // A rule for the whole namespace matches each name, but counts as worse than any rule that
        // gives a name.
        return SIZE_MAX;
    }
    if (pattern.size() != name.size()) {
        return std::nullopt;
    }
    UINTN wildcards = 0;
    for (UINTN index = 0; index < name.size(); ++index) {
        // "Boot####" matches "Boot0001" with 4 wildcards and "Boot000#" with 1, so the second
        // governs that name. A '#' in the name itself is no hexadecimal digit and is compared as
        // it stands.
        if (pattern[index] == u'#' && HexDigitValue(name[index]).has_value()) {
            ++wildcards;
        } else if (pattern[index] != name[index]) {
            return std::nullopt;
        }
    }
    return wildcards;
}

} // namespace

VariablePolicy::VariablePolicy()
    : Protocol{VARIABLE_POLICY_PROTOCOL::REVISION, DisableCall, IsEnabledCall, RegisterCall, DumpCall, LockCall} {}

const VariablePolicy::Rule* VariablePolicy::RuleFor(StringView name, const EFI_GUID& guid) const {
    const Rule* best = nullptr;
    UINTN fewest = 0;
    for (const Rule& rule : Rules) {
        const auto wildcards = rule.Namespace == guid ? Wildcards(rule.Name, name) : std::nullopt;
        // The strict comparison keeps the earlier rule when two have equally many wildcards.
        if (wildcards && (best == nullptr || *wildcards < fewest)) {
            best = &rule;
            fewest = *wildcards;
        }
    }
    return best;
}

bool VariablePolicy::IsLocked(const VariableStore& store, const Rule& rule, bool exists) const {
    switch (rule.Lock) {
    case VARIABLE_POLICY_LOCK_NOW:
        return true;
    case VARIABLE_POLICY_LOCK_ON_CREATE:
        return exists;
    case VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE: {
        // Register fills LockedWhile for each rule of this type; a rule put into Rules directly
        // must do the same. The lock holds only while the state variable is exactly one byte of
        // the wanted value, so an absent one leaves the name open.
        const auto* state = store.Find(rule.LockedWhile->Name, rule.LockedWhile->Namespace);
        return state != nullptr && state->Data.size() == 1 && state->Data[0] == rule.LockedWhile->Value;
    }
    default:
        return false;
    }
}

EFI_STATUS VariablePolicy::Check(const VariableStore& store, StringView name, const EFI_GUID& guid, UINT32 attributes,
                                 UINTN size) const {
    const Rule* rule = Enabled ? RuleFor(name, guid) : nullptr;
    if (rule == nullptr) {
        return EFI_SUCCESS;
    }
    // Comes before the test for a deletion, so a locked variable cannot be deleted either.
    if (IsLocked(store, *rule, store.Find(name, guid) != nullptr)) {
        return EFI_WRITE_PROTECTED;
    }
    // An append of no bytes is not a deletion. A real one skips the limits below, since its size
    // of 0 would break any MinSize above 0.
    const bool deletes = (size == 0 && (attributes & EFI_VARIABLE_APPEND_WRITE) == 0) ||
                         (attributes & (EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS)) == 0;
    if (deletes) {
        return EFI_SUCCESS;
    }
    if (size < rule->MinSize || size > rule->MaxSize || (attributes & rule->MustHave) != rule->MustHave ||
        (attributes & rule->CantHave) != 0) {
        return EFI_INVALID_PARAMETER;
    }
    return EFI_SUCCESS;
}

EFI_STATUS VariablePolicy::Register(const VARIABLE_POLICY_ENTRY* entry) {
    if (entry == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    if (InterfaceLocked) {
        return EFI_WRITE_PROTECTED;
    }
    const Bytes bytes{reinterpret_cast<const UINT8*>(entry), entry->Size};
    if (entry->Version != VARIABLE_POLICY_ENTRY::VERSION || entry->Size < sizeof(VARIABLE_POLICY_ENTRY) ||
        entry->OffsetToName < sizeof(VARIABLE_POLICY_ENTRY) || entry->OffsetToName > entry->Size ||
        entry->MinSize > entry->MaxSize || (entry->AttributesMustHave & entry->AttributesCantHave) != 0 ||
        entry->LockPolicyType > VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE) {
        return EFI_INVALID_PARAMETER;
    }
    Rule rule{entry->Namespace,
              {},
              entry->MinSize,
              entry->MaxSize,
              entry->AttributesMustHave,
              entry->AttributesCantHave,
              entry->LockPolicyType,
              std::nullopt};
    // An offset equal to the size means that the entry has no name and covers its whole namespace.
    if (entry->OffsetToName < entry->Size) {
        auto name = NameAt(bytes, entry->OffsetToName);
        if (!name || name->empty()) {
            return EFI_INVALID_PARAMETER;
        }
        rule.Name = std::move(*name);
    }
    if (rule.Lock == VARIABLE_POLICY_LOCK_ON_VARIABLE_STATE) {
        const UINTN stateAt = sizeof(VARIABLE_POLICY_ENTRY);
        // The lock state and its name lie between the fixed header and the variable's name.
        // Cutting the bytes at OffsetToName forces the state name to end before the other begins.
        // It may hold no '#', because IsLocked looks it up literally.
        auto stateName = NameAt(bytes.first(entry->OffsetToName), stateAt + VARIABLE_LOCK_STATE_SIZE);
        if (!stateName || stateName->empty() || std::ranges::contains(*stateName, u'#')) {
            return EFI_INVALID_PARAMETER;
        }
        ByteReader reader{bytes.subspan(stateAt)};
        // These values cannot be missing: the name just read lies behind them in the same entry.
        const EFI_GUID stateNamespace = reader.Guid().value();
        rule.LockedWhile = LockState{stateNamespace, reader.U8().value(), std::move(*stateName)};
    }
    // Only the same pattern in the same namespace is a duplicate; overlapping ones such as
    // "Boot####" and "Boot000#" may stand side by side.
    if (std::ranges::any_of(
            Rules, [&](const Rule& other) { return other.Namespace == rule.Namespace && other.Name == rule.Name; })) {
        return EFI_ALREADY_STARTED;
    }
    Rules.push_back(std::move(rule));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI VariablePolicy::DisableCall() {
    Fatal("the driver turned the variable policy off");
}

EFI_STATUS EFIAPI VariablePolicy::IsEnabledCall(BOOLEAN* state) {
    if (state == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *state = Current().Enabled ? 1 : 0;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI VariablePolicy::RegisterCall(const VARIABLE_POLICY_ENTRY* entry) {
    return Current().Register(entry);
}

EFI_STATUS EFIAPI VariablePolicy::DumpCall(UINT8* /*buffer*/, UINT32* /*size*/) {
    return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI VariablePolicy::LockCall() {
    Current().InterfaceLocked = true;
    return EFI_SUCCESS;
}

} // namespace host
