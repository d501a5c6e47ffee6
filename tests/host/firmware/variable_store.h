// UEFI variables, listed in the order of their creation.
#pragma once

#include "tests/host/firmware/fault.h"
#include "tests/host/firmware/interface.h"
#include "tests/host/firmware/variable_policy.h"
#include "uefi/tables.h"

#include <optional>

namespace host {

class VariableStore {
public:
    static constexpr UINT32 STORED =
        EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

    struct Variable {
        String Name;
        EFI_GUID Guid;
        UINT32 Attributes;
        ByteVector Data;
    };

    EFI_STATUS GetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32* attributes, UINTN* size, void* data);
    EFI_STATUS GetNextVariableName(UINTN* nameSize, CHAR16* name, EFI_GUID* guid);
    EFI_STATUS SetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32 attributes, UINTN size, const void* data);
    EFI_STATUS QueryVariableInfo(UINT32 attributes, UINT64* capacity, UINT64* remaining, UINT64* largest);

    // For tests; no fault or limit touches these, and they are not recorded.
    void Set(StringView name, const EFI_GUID& guid, Bytes data, UINT32 attributes = STORED);
    template <PlainData T>
    void SetValue(StringView name, const EFI_GUID& guid, const T& value, UINT32 attributes = STORED) {
        Set(name, guid, BytesOf(value), attributes);
    }
    void Erase(StringView name, const EFI_GUID& guid);
    const Variable* Find(StringView name, const EFI_GUID& guid) const;
    // The value as an array; empty when the variable is absent.
    template <PlainData T = UINT8>
    std::vector<T> Get(StringView name, const EFI_GUID& guid) const {
        const Variable* variable = Find(name, guid);
        std::vector<T> items(variable != nullptr ? variable->Data.size() / sizeof(T) : 0);
        if (!items.empty()) {
            std::memcpy(items.data(), variable->Data.data(), items.size() * sizeof(T));
        }
        return items;
    }
    // Nothing when the variable is absent or has another size.
    template <PlainData T>
    std::optional<T> Value(StringView name, const EFI_GUID& guid) const {
        return Get(name, guid).size() == sizeof(T) ? std::optional{Get<T>(name, guid).front()} : std::nullopt;
    }
    const std::vector<Variable>& All() const { return Variables; }

    // The name of every successful SetVariable, in order.
    std::vector<String> Written;
    // SetVariable answers EFI_WRITE_PROTECTED for these.
    std::vector<String> Locked;
    // Checks every SetVariable, whoever calls it.
    VariablePolicy Policy;
    Fault Reads{EFI_DEVICE_ERROR};
    Fault Writes{EFI_DEVICE_ERROR};
    UINTN Capacity = 256 * 1024;
    UINTN LargestVariable = 64 * 1024;

private:
    UINTN StoredBytes() const;

    std::vector<Variable> Variables;
};

} // namespace host
