/*
 * Holds UEFI variables in a vector and serves the runtime variable calls from it. SetVariable
 * passes a write through argument checks, planned faults, the locked names, the policy and the
 * capacity before Set or Erase changes the vector, and records it last. Set and Erase also serve
 * tests directly and skip all of that. Find returns a pointer into the vector, good only until the
 * next change.
 */
#include "tests/host/firmware/variable_store.h"

#include <algorithm>

namespace host {

EFI_STATUS VariableStore::GetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32* attributes, UINTN* size,
                                      void* data) {
    if (name == nullptr || guid == nullptr || size == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    // Arguments are checked first, so a call refused for them does not advance the planned fault.
    TRY(Reads.Next());
    const Variable* variable = Find(name, *guid);
    if (variable == nullptr) {
        return EFI_NOT_FOUND;
    }
    // Filled in before the copy, so the caller has the attributes even when CopyOut returns an
    // error.
    if (attributes != nullptr) {
        *attributes = variable->Attributes;
    }
    return CopyOut(variable->Data, size, data);
}

EFI_STATUS VariableStore::GetNextVariableName(UINTN* nameSize, CHAR16* name, EFI_GUID* guid) {
    UINTN next = 0;
    // An empty name starts the listing. Otherwise the previous name is looked up again and its
    // index plus one is next; if it was erased in between, the call fails.
    if (*name != 0) {
        const Variable* previous = Find(name, *guid);
        if (previous == nullptr) {
            return EFI_INVALID_PARAMETER;
        }
        next = previous - Variables.data() + 1;
    }
    if (next == Variables.size()) {
        return EFI_NOT_FOUND;
    }
    // The GUID is replaced only once the name has been copied, so after a failure the caller still
    // holds the previous GUID and can repeat the call.
    TRY(CopyOut(BytesWithTerminator(Variables[next].Name), nameSize, name));
    *guid = Variables[next].Guid;
    return EFI_SUCCESS;
}

EFI_STATUS VariableStore::SetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32 attributes, UINTN size,
                                      const void* data) {
    const UINT32 access = attributes & (EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS);
    if (name == nullptr || *name == 0 || guid == nullptr || (size != 0 && data == nullptr) || size > LargestVariable ||
        access == EFI_VARIABLE_RUNTIME_ACCESS) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Writes.Next());
    // Locks by name alone, whatever the GUID.
    if (std::ranges::contains(Locked, name)) {
        return EFI_WRITE_PROTECTED;
    }
    TRY(Policy.Check(*this, name, *guid, attributes, size));
    const Variable* old = Find(name, *guid);
    // The attributes of a variable never change, not even to delete it.
    if (old != nullptr && attributes != 0 && attributes != old->Attributes) {
        return EFI_INVALID_PARAMETER;
    }
    // Attributes of 0 pass the test above and have no access bits, so they delete whatever the
    // size.
    if (size == 0 || access == 0) {
        if (old == nullptr) {
            return EFI_NOT_FOUND;
        }
        Erase(name, *guid);
    } else {
        // The value being replaced does not count against its successor. With 262000 of 262144
        // bytes stored, replacing 1000 bytes by 1100 gives 261000 + 1100 = 262100, which fits. The
        // old attributes equal the new ones here, so the old size is part of the sum and the
        // subtraction cannot wrap.
        const UINTN others =
            StoredBytes() - (old != nullptr && (attributes & EFI_VARIABLE_NON_VOLATILE) != 0 ? old->Data.size() : 0);
        if ((attributes & EFI_VARIABLE_NON_VOLATILE) != 0 && others + size > Capacity) {
            return EFI_OUT_OF_RESOURCES;
        }
        Set(name, *guid, {static_cast<const UINT8*>(data), size}, attributes);
    }
    // Reached only on success, for deletions as well.
    Written.emplace_back(name);
    return EFI_SUCCESS;
}

// Set ignores the capacity, so more may be stored than fits; the minimum then reports 0 remaining
// instead of wrapping.
EFI_STATUS VariableStore::QueryVariableInfo(UINT32 /*attributes*/, UINT64* capacity, UINT64* remaining,
                                            UINT64* largest) {
    *capacity = Capacity;
    *remaining = Capacity - std::min(Capacity, StoredBytes());
    *largest = LargestVariable;
    return EFI_SUCCESS;
}

void VariableStore::Set(StringView name, const EFI_GUID& guid, Bytes data, UINT32 attributes) {
    Variable variable{String{name}, guid, attributes, ToVector(data)};
    if (const Variable* old = Find(name, guid)) {
        // Replaced in its place, so a new value does not alter the order of the listing.
        Variables[old - Variables.data()] = std::move(variable);
    } else {
        Variables.push_back(std::move(variable));
    }
}

void VariableStore::Erase(StringView name, const EFI_GUID& guid) {
    if (const Variable* variable = Find(name, guid)) {
        Variables.erase(Variables.begin() + (variable - Variables.data()));
    }
}

const VariableStore::Variable* VariableStore::Find(StringView name, const EFI_GUID& guid) const {
    const auto found = std::ranges::find_if(
        Variables, [&](const Variable& variable) { return variable.Name == name && variable.Guid == guid; });
    return found != Variables.end() ? &*found : nullptr;
}

UINTN VariableStore::StoredBytes() const {
    UINTN total = 0;
    for (const Variable& variable : Variables) {
        // Only the data of non-volatile variables counts, not their names.
        total += (variable.Attributes & EFI_VARIABLE_NON_VOLATILE) != 0 ? variable.Data.size() : 0;
    }
    return total;
}

} // namespace host
