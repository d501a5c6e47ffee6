#include "forms/variable_storage.h"

#include "forms/config_routing.h"
#include "forms/form_database.h"
#include "forms/system_access.h"
#include "forms/variable_cache.h"
#include "uefi/variable.h"

Result<Buffer<>> GetVariableByIndex(UINT32 index) {
    VariableRecord* record = GetVariableRecord(index);
    if (record == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    if ((record->Flags & VARIABLE_FLAG_CACHE_ONLY) != 0) {
        return CopyCachedVariable(index);
    }
    if (IsAccessLevelVariable(record->Name, record->VendorGuid)) {
        return AccessLevelValue();
    }
    if (!IsDirectVariable(index, *record)) {
        return ReadVariableViaConfig(index, 0, record->Size);
    }
    // The firmware refuses a write with other attributes than the variable has, so the record learns them here.
    auto value = TRY(GetVariableAlloc(record->Name, record->VendorGuid, &record->Attributes));
    if (value.empty()) {
        return EFI_NOT_FOUND;
    }
    return value;
}

EFI_STATUS WriteStoredValue(UINT32 index, Bytes value) {
    const VariableRecord* record = GetVariableRecord(index);
    if (record == nullptr || value.empty()) {
        return EFI_INVALID_PARAMETER;
    }
    if ((record->Flags & VARIABLE_FLAG_READ_ONLY) != 0) {
        return EFI_SUCCESS;
    }
    if (!IsDirectVariable(index, *record)) {
        return WriteVariableViaConfig(index, value);
    }
    const UINT32 attributes = record->Attributes != 0 ? record->Attributes : DEFAULT_VARIABLE_ATTRIBUTES;
    return WriteVariable(record->Name, record->VendorGuid, attributes, value);
}

EFI_STATUS SetVariableByIndex(UINT32 index, Bytes value) {
    TRY(WriteStoredValue(index, value));
    RefreshVariableCacheEntry(index);
    return EFI_SUCCESS;
}
