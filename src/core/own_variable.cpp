#include "core/own_variable.h"

#include "core/debug.h"

Result<Buffer<>> ReadOwnVariable(StringView name, const EFI_GUID& guid) {
    UINT32 attributes = 0;
    Buffer<> value = TRY(GetVariableAlloc(name, guid, &attributes));
    if (attributes != VARIABLE_BS) {
        DebugPrint(DEBUG_WARN, "%s with attributes %x is not the firmware's, and is deleted\n", name, attributes);
        Ignore(DeleteVariable(name, guid));
        return EFI_NOT_FOUND;
    }
    return value;
}
