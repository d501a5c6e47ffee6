#include "core/own_variable.h"

#include "core/debug.h"

Result<Buffer<>> ReadOwnVariable(const FirmwareOnlyVariable& variable, UINT32* attributes) {
    return ReadFirmwareVariableAlloc(variable.Name, variable.Guid, variable.Attributes, attributes);
}

Result<Buffer<>> TakeOwnVariable(const FirmwareOnlyVariable& variable) {
    auto value = ReadOwnVariable(variable);
    if (value.Status() == EFI_SECURITY_VIOLATION) {
        Ignore(RemoveForeignCopy(variable));
        return EFI_NOT_FOUND;
    }
    return value;
}

bool RemoveForeignCopy(const FirmwareOnlyVariable& variable) {
    UINT32 attributes = 0;
    if (!GetVariableAlloc(variable.Name, variable.Guid, &attributes) || variable.Attributes.Accepts(attributes)) {
        return true;
    }
    const EFI_STATUS status = DeleteVariable(variable.Name, variable.Guid);
    DebugPrint(DEBUG_WARN, "%s with attributes %x is not the firmware's: %a (%r)\n", variable.Name, attributes,
               IsError(status) ? "it cannot be deleted" : "deleted", status);
    return !IsError(status);
}
