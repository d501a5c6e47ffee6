// Reading and writing the firmware's variables.
#pragma once

#include "uefi/byte_reader.h"
#include "uefi/memory.h"
#include "uefi/tables.h"

constexpr EFI_GUID EFI_GLOBAL_VARIABLE = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

// The attributes that open a Boot#### or Driver#### value.
constexpr UINT32 LOAD_OPTION_ACTIVE = 0x1;
constexpr UINT32 LOAD_OPTION_HIDDEN = 0x8;

// The four sets of attributes in use: non-volatile or not, seen by the operating system or not.
constexpr UINT32 VARIABLE_BS = EFI_VARIABLE_BOOTSERVICE_ACCESS;
constexpr UINT32 VARIABLE_BS_RT = VARIABLE_BS | EFI_VARIABLE_RUNTIME_ACCESS;
constexpr UINT32 VARIABLE_NV_BS = EFI_VARIABLE_NON_VOLATILE | VARIABLE_BS;
constexpr UINT32 VARIABLE_NV_BS_RT = EFI_VARIABLE_NON_VOLATILE | VARIABLE_BS_RT;

// The whole value. `attributes` is left alone on failure.
Result<Buffer<>> GetVariableAlloc(StringView name, const EFI_GUID& guid, UINT32* attributes = nullptr);

// A value that is ASCII text, up to its NUL if it has one.
Result<std::string> ReadAsciiVariable(StringView name, const EFI_GUID& guid);

// A value of one type: EFI_BAD_BUFFER_SIZE when the variable is shorter, EFI_BUFFER_TOO_SMALL when it is longer.
template <PlainData T>
Result<T> ReadVariable(StringView name, const EFI_GUID& guid, UINT32* attributes = nullptr) {
    T value{};
    UINTN size = sizeof(T);
    TRY(gRT->GetVariable(String{name}.c_str(), &guid, attributes, &size, &value));
    if (size != sizeof(T)) {
        return EFI_BAD_BUFFER_SIZE;
    }
    return value;
}

// A value that is an array; bytes after the last whole element are dropped.
template <PlainData T>
Result<Buffer<T>> ReadArrayVariable(StringView name, const EFI_GUID& guid, UINT32* attributes = nullptr) {
    Buffer<> value = TRY(GetVariableAlloc(name, guid, attributes));
    const UINTN count = value.size() / sizeof(T);
    return Buffer<T>::Adopt(reinterpret_cast<T*>(value.Release()), count);
}

// The attributes with which the firmware writes a variable that only it writes: one set, or two where it may also
// keep the value across a reset. The operating system can make only copies with runtime access, and whoever writes
// with an authenticated-write bit makes a copy that only the holder of its key can change or delete. A copy with any
// other attributes is someone else's, and a request or a state that the firmware keeps for itself is never taken
// from it.
struct FirmwareAttributes {
    UINT32 Attributes;
    UINT32 Also = Attributes;

    constexpr bool Accepts(UINT32 found) const { return found == Attributes || found == Also; }

    // EFI_SECURITY_VIOLATION for a copy that is not the firmware's; else `found` goes to `attributes`, where given.
    constexpr EFI_STATUS Check(UINT32 found, UINT32* attributes) const {
        if (!Accepts(found)) {
            return EFI_SECURITY_VIOLATION;
        }
        if (attributes != nullptr) {
            *attributes = found;
        }
        return EFI_SUCCESS;
    }
};

// Every bit that a write could carry; a variable policy refuses those that a firmware-only variable does not have.
constexpr UINT32 EVERY_VARIABLE_ATTRIBUTE = 0xFF;
constexpr UINT32 AUTHENTICATED_WRITE_ATTRIBUTES = EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS |
                                                  EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS |
                                                  EFI_VARIABLE_ENHANCED_AUTHENTICATED_ACCESS;

// As ReadVariable and GetVariableAlloc, but only the firmware's own copy counts: EFI_SECURITY_VIOLATION for any other.
template <PlainData T>
Result<T> ReadFirmwareVariable(StringView name, const EFI_GUID& guid, FirmwareAttributes accepted,
                               UINT32* attributes = nullptr) {
    UINT32 found = 0;
    const T value = TRY(ReadVariable<T>(name, guid, &found));
    TRY(accepted.Check(found, attributes));
    return value;
}
Result<Buffer<>> ReadFirmwareVariableAlloc(StringView name, const EFI_GUID& guid, FirmwareAttributes accepted,
                                           UINT32* attributes = nullptr);

bool VariableExists(StringView name, const EFI_GUID& guid);

// `value` is BytesOf(record) or ElementBytes(range). An empty one deletes the variable.
EFI_STATUS WriteVariable(StringView name, const EFI_GUID& guid, UINT32 attributes, Bytes value);
EFI_STATUS DeleteVariable(StringView name, const EFI_GUID& guid);
