/*
 * Classifies variables by their flags and index, for code that must choose how a value is read or
 * written.
 */
#include "forms/form_records.h"

#include "forms/form_database.h"

bool IsUnstoredVariable(UINT32 index) {
    const VariableRecord* record = GetVariableRecord(index);
    return record != nullptr && (record->Flags & VARIABLE_FLAG_UNSTORED) != 0;
}

bool IsDirectVariable(UINT32 index, const VariableRecord& record) {
    // The flag, or a place in either inclusive range, is enough.
    return (record.Flags & VARIABLE_FLAG_EFI_VARSTORE) != 0 ||
           (index >= VAR_INDEX_LANGUAGE && index <= VAR_INDEX_BBS_GROUP) ||
           (index >= VAR_INDEX_DRIVER_MANAGER && index <= VAR_INDEX_DELETE_DRIVER_OPTION);
}
