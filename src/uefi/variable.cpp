#include "uefi/variable.h"

Result<Buffer<>> GetVariableAlloc(StringView name, const EFI_GUID& guid, UINT32* attributes) {
    const String terminated{name};
    UINTN size = 0;
    const EFI_STATUS status = gRT->GetVariable(terminated.c_str(), &guid, nullptr, &size, nullptr);
    if (status != EFI_BUFFER_TOO_SMALL) {
        return IsError(status) ? status : EFI_NOT_FOUND;
    }
    auto value = TRY(Buffer<>::Allocate(size));
    UINT32 found = 0;
    TRY(gRT->GetVariable(terminated.c_str(), &guid, &found, &size, value.data()));
    value.Truncate(size);
    if (attributes != nullptr) {
        *attributes = found;
    }
    return value;
}

Result<Buffer<>> ReadFirmwareVariableAlloc(StringView name, const EFI_GUID& guid, FirmwareAttributes accepted,
                                           UINT32* attributes) {
    UINT32 found = 0;
    auto value = TRY(GetVariableAlloc(name, guid, &found));
    TRY(accepted.Check(found, attributes));
    return value;
}

Result<std::string> ReadAsciiVariable(StringView name, const EFI_GUID& guid) {
    const Buffer<> value = TRY(GetVariableAlloc(name, guid));
    return std::string{TRY(ByteReader{value}.AsciiField(value.size()))};
}

bool VariableExists(StringView name, const EFI_GUID& guid) {
    UINTN size = 0;
    return gRT->GetVariable(String{name}.c_str(), &guid, nullptr, &size, nullptr) == EFI_BUFFER_TOO_SMALL;
}

EFI_STATUS WriteVariable(StringView name, const EFI_GUID& guid, UINT32 attributes, Bytes value) {
    return gRT->SetVariable(String{name}.c_str(), &guid, attributes, value.size(), value.data());
}

EFI_STATUS DeleteVariable(StringView name, const EFI_GUID& guid) {
    return WriteVariable(name, guid, 0, {});
}
