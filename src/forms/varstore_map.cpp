#include "forms/varstore_map.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "forms/ifr_parser.h"
#include "forms/setup_data.h"
#include "forms/variable_cache.h"
#include "uefi/format.h"

#include <functional>

namespace {

bool IsNameValue(const VariableRecord& variable) {
    return (variable.Flags & VARIABLE_FLAG_NAME_VALUE) != 0;
}

String ReadName(IfrOpcode varStore, UINTN offset) {
    const Bytes name = varStore.DataFrom(offset);
    return {name.begin(), std::ranges::find(name, 0)};
}

VariableRecord ReadVarStore(IfrOpcode varStore) {
    if (varStore.Op() == IfrOp::VarStore) {
        return {.VendorGuid = varStore.Get(IFR_BUFFER_STORE_GUID),
                .Name = ReadName(varStore, IFR_BUFFER_STORE_NAME),
                .VarStoreId = varStore.Get(IFR_BUFFER_STORE_ID),
                .Size = varStore.Get(IFR_BUFFER_STORE_SIZE)};
    }
    VariableRecord record{.VendorGuid = varStore.Get(IFR_STORE_GUID),
                          .VarStoreId = varStore.Get(IFR_STORE_ID),
                          .Flags = VARIABLE_FLAG_NAME_VALUE};
    if (varStore.Op() == IfrOp::VarStoreEfi) {
        const UINT32 attributes = varStore.Get(IFR_EFI_STORE_ATTRIBUTES);
        record.Name = ReadName(varStore, IFR_EFI_STORE_NAME);
        record.Attributes = attributes != 0 ? attributes : DEFAULT_VARIABLE_ATTRIBUTES;
        record.Flags = VARIABLE_FLAG_EFI_VARSTORE;
        record.Size = varStore.Get(IFR_EFI_STORE_SIZE);
    }
    return record;
}

// Whether the variable at `index` is the one that a varstore declares.
bool IsSameVariable(UINT32 index, const VariableRecord& declared) {
    const VariableRecord& known = Forms().Variables[index];
    if (known.VendorGuid != declared.VendorGuid || IsNameValue(known) != IsNameValue(declared)) {
        return false;
    }
    if (IsNameValue(declared)) {
        return known.HiiHandle == declared.HiiHandle && known.VarStoreId == declared.VarStoreId;
    }
    // What is cached for a removed driver must not be saved to the next driver of its kind.
    const bool isFree = known.HiiHandle == nullptr && (!known.Orphaned || index < GetSetupData().Variables.size());
    return known.Name == declared.Name && (known.HiiHandle == declared.HiiHandle || index == VAR_INDEX_SETUP ||
                                           IsDirectVariable(index, known) || (isFree && known.Size == declared.Size));
}

UINT32 AddVariableRecord(VariableRecord record) {
    const UINT32 index = Forms().VariableCount();
    Forms().Variables.push_back(std::move(record));
    const auto stored = std::ranges::count_if(std::views::iota(0U, index + 1), std::not_fn(IsUnstoredVariable));
    if (stored >= MAX_SETUP_VARIABLES) {
        ShowParseLimitError(u"Reached ZEL Maximum supported variables");
    }
    return index;
}

// Empty when the string is missing or does not fit a variable record.
String ReadNameString(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    String name = HiiText(handle, id);
    return name.size() <= MAX_VARIABLE_NAME_LENGTH ? name : u"";
}

} // namespace

bool IsVarStore(IfrOpcode opcode) {
    return opcode.Op() >= IfrOp::VarStore && opcode.Op() <= IfrOp::VarStoreEfi;
}

void AddSetupVariable(const EFI_GUID& formSetGuid) {
    const auto isSetup = [&](const VariableRecord& variable) {
        return variable.VendorGuid == formSetGuid && (variable.Name == u"Setup" || variable.Name == u"setup");
    };
    if (std::ranges::none_of(Forms().Variables, isSetup)) {
        AddVariableRecord({.VendorGuid = formSetGuid, .Name = u"Setup"});
    }
}

VarStoreMap::VarStoreMap(EFI_HII_HANDLE handle) : Handle{handle}, EarlierVariables{Forms().VariableCount()} {}

void VarStoreMap::ParseVarStore(IfrOpcode varStore) {
    VariableRecord declared = ReadVarStore(varStore);
    declared.HiiHandle = Handle;
    if (declared.Name.size() > MAX_VARIABLE_NAME_LENGTH) {
        Stores.push_back({static_cast<UINT16>(declared.VarStoreId), NO_VARIABLE});
        return;
    }
    UINT32 index = 0;
    while (index < Forms().VariableCount() && !IsSameVariable(index, declared)) {
        ++index;
    }
    Stores.push_back({static_cast<UINT16>(declared.VarStoreId), index});

    VariableRecord* known = GetVariableRecord(index);
    if (known == nullptr) {
        AddVariableRecord(std::move(declared));
    } else if (!IsNameValue(declared)) {
        known->HiiHandle = Handle;
        known->Flags = declared.Flags | (known->Flags & VARIABLE_FLAG_READ_ONLY); // the board alone sets that
        known->VarStoreId = declared.VarStoreId;
        known->Size = declared.Size;
        known->Orphaned = false;
    }
}

bool VarStoreMap::IsLeftOut(IfrOpcode question) const {
    const auto store = std::ranges::find(Stores, question.Get(IFR_VARSTORE_ID), &Store::VarStoreId);
    return store != Stores.end() && store->VarStoreId != 0 && store->VariableIndex == NO_VARIABLE;
}

UINT32 VarStoreMap::FindVariableIndex(IfrOpcode question, UINT32 width) const {
    const auto store = std::ranges::find(Stores, question.Get(IFR_VARSTORE_ID), &Store::VarStoreId);
    if (store == Stores.end() || store->VarStoreId == 0) {
        return FindUnstoredVariable(question, width);
    }
    if (store->VariableIndex == NO_VARIABLE) {
        return NO_VARIABLE;
    }
    const EFI_STRING_ID nameId = question.Get(IFR_VARSTORE_INFO);
    VariableRecord& variable = Forms().Variables[store->VariableIndex];
    if (IsNameValue(variable)) {
        return FindNameValueVariable(store->VariableIndex, nameId, width);
    }
    // The oldest kind of EFI varstore leaves it to its questions to name the variable.
    if (variable.Flags != 0) {
        variable.NameStringId = nameId;
        if (variable.Name.empty()) {
            variable.Name = ReadNameString(Handle, nameId);
        }
    }
    return store->VariableIndex;
}

// The store's own record serves the first name, and each further name gets a copy of it.
UINT32 VarStoreMap::FindNameValueVariable(UINT32 storeIndex, EFI_STRING_ID nameId, UINT32 width) const {
    VariableRecord wanted = Forms().Variables[storeIndex];
    wanted.Name = ReadNameString(Handle, nameId);
    wanted.NameStringId = nameId;
    wanted.Size = width;
    if (wanted.Name.empty() || width > UINT16_MAX) {
        return NO_VARIABLE;
    }
    for (UINT32 index = storeIndex; VariableRecord* known = GetVariableRecord(index); ++index) {
        if (IsSameVariable(index, wanted) && (known->Name.empty() || known->Name == wanted.Name)) {
            *known = wanted;
            return index;
        }
    }
    return AddVariableRecord(std::move(wanted));
}

UINT32 VarStoreMap::FindUnstoredVariable(IfrOpcode question, UINT32 width) const {
    // A password goes to its driver as it is typed, and is kept nowhere.
    if (width == 0 || question.Op() == IfrOp::Password) {
        return NO_VARIABLE;
    }
    VariableRecord wanted{
        .Name = Format(u"Question%04X", question.Get(IFR_QUESTION_ID)),
        .Flags = VARIABLE_FLAG_UNSTORED | VARIABLE_FLAG_NAME_VALUE | VARIABLE_FLAG_CACHE_ONLY | VARIABLE_FLAG_READ_ONLY,
        .HiiHandle = Handle,
        .Size = static_cast<UINT16>(width),
        .Question{question.Data().begin(), question.Data().end()},
    };
    for (UINT32 index = 0; index < EarlierVariables; ++index) {
        VariableRecord& known = Forms().Variables[index];
        if (known.HiiHandle == Handle && known.Flags == wanted.Flags && known.Name == wanted.Name) {
            // A driver that lists things gives a new thing's question the id that another had. Its value is the one
            // that the driver declares, which the defaults give it again.
            if (known.Question != wanted.Question) {
                known.Question = std::move(wanted.Question);
                for (VariableCache* cache : {&gCurrentValues, &gStdDefaultValues, &gMfgDefaultValues}) {
                    cache->Replace(index, {});
                }
            }
            return index;
        }
    }
    Forms().Variables.push_back(std::move(wanted));
    return Forms().VariableCount() - 1;
}
