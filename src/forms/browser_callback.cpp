#include "forms/browser_callback.h"

#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "forms/config_routing.h"
#include "forms/config_string.h"
#include "forms/form_database.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"
#include "uefi/copy_bytes.h"

bool gBrowserDataWritable = true;

namespace {

constexpr UINT32 NOT_A_BUFFER = VARIABLE_FLAG_EFI_VARSTORE | VARIABLE_FLAG_NAME_VALUE;

// Several drivers, or several instances of one, may declare the same varstore: the caller's own comes first.
UINT32 FindBufferVariable(const EFI_GUID& guid, StringView name) {
    const CallbackContext* caller = CallbackContext::Current();
    UINT32 found = NO_VARIABLE;
    for (UINT32 index = 0; const VariableRecord* record = GetVariableRecord(index); ++index) {
        if (record->VendorGuid != guid || (record->Flags & NOT_A_BUFFER) != 0 || record->Name != name) {
            continue;
        }
        if (caller != nullptr && record->HiiHandle == caller->HiiHandle) {
            return index;
        }
        if (found == NO_VARIABLE || !record->Orphaned) {
            found = index;
        }
    }
    return found;
}

// What a driver means when it names no varstore in the callback of a link or a command, which have none of their own.
UINT32 FirstBufferVariable(EFI_HII_HANDLE handle) {
    for (UINT32 index = 0; const VariableRecord* record = GetVariableRecord(index); ++index) {
        if (record->HiiHandle == handle && !record->Orphaned &&
            (record->Flags & (NOT_A_BUFFER | VARIABLE_FLAG_UNSTORED)) == 0) {
            return index;
        }
    }
    return NO_VARIABLE;
}

UINT32 RequestedVariable(const EFI_GUID* guid, const CHAR16* name) {
    if (guid != nullptr) {
        return name != nullptr ? FindBufferVariable(*guid, name) : NO_VARIABLE;
    }
    const CallbackContext* caller = CallbackContext::Current();
    if (caller == nullptr) {
        return NO_VARIABLE;
    }
    const bool hasVarStore = caller->VariableIndex != NO_VARIABLE && !IsUnstoredVariable(caller->VariableIndex);
    return hasVarStore ? caller->VariableIndex : FirstBufferVariable(caller->HiiHandle);
}

// The driver expects all the bytes that it declared, even if storage gave fewer.
Result<Buffer<>> DeclaredValue(UINT32 index, const VariableRecord& record) {
    const Bytes cached = gCurrentValues.Value(index);
    auto value = TRY(Buffer<>::Allocate(std::max<UINTN>(cached.size(), record.Size)));
    CopyWhatFits(cached, value);
    return value;
}

Result<PoolPtr<CHAR16>> BuildBrowserDataResponse(String request, Bytes block) {
    AppendOffsetWidth(request, 0, block.size());
    CHAR16* response = nullptr;
    CHAR16* progress = nullptr;
    TRY(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(), block.data(), block.size(), &response,
                                         &progress));
    return PoolPtr<CHAR16>{response};
}

EFI_STATUS Retrieve(const String& header, Bytes block, UINTN& resultsSize, CHAR16* results) {
    const auto response = TRY(BuildBrowserDataResponse(header, block));
    StringView answer{response.get()};
    answer.remove_prefix(std::min(header.size() + 1, answer.size()));

    const UINTN needed = (answer.size() + 1) * sizeof(CHAR16);
    if (std::exchange(resultsSize, needed) < needed) {
        return EFI_BUFFER_TOO_SMALL;
    }
    results[answer.copy(results, answer.size())] = u'\0';
    return EFI_SUCCESS;
}

EFI_STATUS ApplyBrowserDataRequest(UINT32 index, Buffer<> value, StringView config) {
    const auto blocks = TRY(ParseConfigBlocks(config));
    if (blocks.empty()) {
        return EFI_NOT_FOUND;
    }
    UINTN size = gCurrentValues.Value(index).size();
    for (const ConfigBlock& block : blocks) {
        if (block.Offset + block.Width > value.size()) {
            return EFI_INVALID_PARAMETER;
        }
        TRY(block.Decode(value.Span().subspan(block.Offset)));
        size = std::max(size, block.Offset + block.Width);
    }
    return SetQuestionValue(index, 0, value.Span().first(size));
}

} // namespace

EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL* /*self*/, UINTN* resultsSize, CHAR16* results,
                                  BOOLEAN retrieve, const EFI_GUID* variableGuid, const CHAR16* variableName) {
    if (!gBrowserCallbackAllowed && !gInsideConfigAccessCallback) {
        return EFI_UNSUPPORTED;
    }
    if (resultsSize == nullptr || (results == nullptr && (*resultsSize != 0 || retrieve == 0))) {
        return EFI_INVALID_PARAMETER;
    }
    if (retrieve == 0 && !gBrowserDataWritable) {
        return EFI_UNSUPPORTED;
    }

    const UINT32 index = RequestedVariable(variableGuid, variableName);
    const VariableRecord* record = GetVariableRecord(index);
    if (record == nullptr) {
        return EFI_NOT_FOUND;
    }
    if ((record->Flags & NOT_A_BUFFER) != 0) {
        return (record->Flags & VARIABLE_FLAG_EFI_VARSTORE) != 0 ? EFI_INVALID_PARAMETER : EFI_UNSUPPORTED;
    }
    if (gCurrentValues.Value(index).empty()) {
        return EFI_NOT_FOUND;
    }
    const String header = TRY(GetVariableConfigHeader(*record));
    auto value = TRY(DeclaredValue(index, *record));
    if (retrieve != 0) {
        return Retrieve(header, record->Size != 0 ? value.Span().first(record->Size) : value.Span(), *resultsSize,
                        results);
    }
    return ApplyBrowserDataRequest(index, std::move(value), results);
}
