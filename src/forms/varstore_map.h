// Gives the varstores of the formset being parsed their variable records, and its questions their variables.
#pragma once

#include "forms/form_records.h"

#include <vector>

constexpr UINT32 MAX_SETUP_VARIABLES = 300;

bool IsVarStore(IfrOpcode opcode);

// Gives the formset a variable named "Setup" unless there is one with its GUID.
void AddSetupVariable(const EFI_GUID& formSetGuid);

class VarStoreMap {
public:
    explicit VarStoreMap(EFI_HII_HANDLE handle);

    // Takes over the record that names the same variable, or adds one. A store whose name does not fit a variable
    // record gets none, and its questions are left out.
    void ParseVarStore(IfrOpcode varStore);
    bool IsLeftOut(IfrOpcode question) const;
    // `width` sizes a variable that is the question's alone.
    UINT32 FindVariableIndex(IfrOpcode question, UINT32 width) const;

private:
    struct Store {
        UINT16 VarStoreId;
        UINT32 VariableIndex;
    };

    UINT32 FindNameValueVariable(UINT32 storeIndex, EFI_STRING_ID nameId, UINT32 width) const;
    UINT32 FindUnstoredVariable(IfrOpcode question, UINT32 width) const;

    EFI_HII_HANDLE Handle;
    UINT32 EarlierVariables; // how many there were before this formset was parsed
    std::vector<Store> Stores;
};
