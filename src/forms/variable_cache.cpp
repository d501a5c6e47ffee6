#include "forms/variable_cache.h"

#include "forms/form_database.h"
#include "forms/order_edit.h"
#include "forms/variable_storage.h"
#include "uefi/copy_bytes.h"

VariableCache gCurrentValues;
VariableCache gStdDefaultValues;
VariableCache gMfgDefaultValues;

void VariableCache::Reset() {
    Free();
    Loaded = true;
}

void VariableCache::Free() {
    Entries = std::vector<Buffer<>>{};
    Unedited = std::vector<Buffer<>>{};
    Loaded = false;
}

Bytes VariableCache::Value(UINT32 index) const {
    return index < Entries.size() ? Entries[index].Span() : Bytes{};
}

MutableBytes VariableCache::MutableValue(UINT32 index) {
    return index < Entries.size() ? Entries[index].Span() : MutableBytes{};
}

void VariableCache::Replace(UINT32 index, Buffer<> value) {
    if (index >= Forms().VariableCount()) {
        return;
    }
    SlotOf(Entries, index) = std::move(value);
}

EFI_STATUS VariableCache::Assign(UINT32 index, Bytes value) {
    Replace(index, TRY(Buffer<>::CopyOf(value)));
    return EFI_SUCCESS;
}

void VariableCache::Reload(UINT32 index) {
    if (auto stored = GetVariableByIndex(index)) {
        Replace(index, std::move(*stored));
        MarkUnedited(index);
    }
}

bool VariableCache::IsEdited(UINT32 index) const {
    const Bytes unedited = index < Unedited.size() ? Unedited[index].Span() : Bytes{};
    return !std::ranges::equal(Value(index), unedited);
}

void VariableCache::MarkUnedited(UINT32 index) {
    MarkStored(index, Value(index));
}

void VariableCache::MarkStored(UINT32 index, Bytes stored) {
    if (index >= Entries.size()) {
        return;
    }
    Buffer<>& unedited = SlotOf(Unedited, index);
    // Without a copy the value counts as edited, and is saved as it would have been anyway.
    unedited = Buffer<>::CopyOf(stored).value_or(Buffer<>{});
}

EFI_STATUS VariableCache::Read(UINT32 index, UINTN offset, MutableBytes out) {
    if (index >= Forms().VariableCount() || out.empty()) {
        return EFI_INVALID_PARAMETER;
    }
    if (Value(index).empty()) {
        Reload(index);
    }
    const Bytes value = Value(index);
    if (value.empty() && !IsUnstoredVariable(index)) {
        return EFI_INVALID_PARAMETER;
    }
    std::ranges::fill(out, 0);
    CopyWhatFits(value.subspan(std::min(offset, value.size())), out);
    return EFI_SUCCESS;
}

EFI_STATUS VariableCache::Write(UINT32 index, UINTN offset, Bytes bytes) {
    if (index >= Forms().VariableCount() || offset + bytes.size() <= offset) {
        return EFI_INVALID_PARAMETER;
    }
    if (Value(index).empty()) {
        Reload(index);
    }
    return WriteSlice(SlotOf(Entries, index), offset, bytes);
}

EFI_STATUS VariableCache::WriteStored(UINT32 index, UINTN offset, Bytes bytes) {
    TRY(Write(index, offset, bytes));
    // Without a copy the value counts as edited in any case.
    if (index < Unedited.size() && !Unedited[index].empty()) {
        Ignore(WriteSlice(Unedited[index], offset, bytes));
    }
    return EFI_SUCCESS;
}

Buffer<>& VariableCache::SlotOf(std::vector<Buffer<>>& list, UINT32 index) {
    if (index >= list.size()) {
        list.resize(index + 1);
    }
    return list[index];
}

EFI_STATUS VariableCache::WriteSlice(Buffer<>& value, UINTN offset, Bytes bytes) {
    const UINTN end = offset + bytes.size();
    if (end <= value.size()) {
        std::ranges::copy(bytes, value.begin() + offset);
        return EFI_SUCCESS;
    }
    auto grown = Buffer<>::Allocate(end);
    if (!grown) {
        return EFI_INVALID_PARAMETER;
    }
    std::ranges::copy(value.Span(), grown->begin());
    std::ranges::copy(bytes, grown->begin() + offset);
    value = std::move(*grown);
    return EFI_SUCCESS;
}

VariableCache BuildStoredValues() {
    VariableCache stored;
    stored.Reset();
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        stored.Reload(index);
    }
    return stored;
}

EFI_STATUS LoadVariableCache(const VariableCache* fill) {
    if (Forms().VariableCount() == 0) {
        return EFI_NOT_READY;
    }
    // The form database keeps this count, and storage may be unable to tell it.
    auto pageCount = CopyCachedVariable(VAR_INDEX_PAGE_COUNT);

    // Filled in place, because a driver that is asked for its values may call back into the cache.
    gCurrentValues.Reset();
    EFI_STATUS status = EFI_SUCCESS;
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        gCurrentValues.Reload(index);
        if (fill != nullptr && gCurrentValues.Value(index).empty() &&
            IsError(gCurrentValues.Assign(index, fill->Value(index)))) {
            status = EFI_OUT_OF_RESOURCES;
        }
        gCurrentValues.MarkUnedited(index);
        MarkDisabledPositions(index);
    }
    if (pageCount) {
        gCurrentValues.Replace(VAR_INDEX_PAGE_COUNT, std::move(*pageCount));
    }
    return status;
}

void RefreshVariableCacheEntry(UINT32 index) {
    if (!gCurrentValues.IsLoaded()) {
        Ignore(LoadVariableCache());
    }
    gCurrentValues.Reload(index);
}

Result<Buffer<>> CopyCachedVariable(UINT32 index) {
    const Bytes value = gCurrentValues.Value(index);
    if (value.empty()) {
        return EFI_NOT_FOUND;
    }
    return Buffer<>::CopyOf(value);
}

Result<Buffer<>> GetCurrentVariable(UINT32 index) {
    auto cached = CopyCachedVariable(index);
    return cached ? std::move(cached) : GetVariableByIndex(index);
}
