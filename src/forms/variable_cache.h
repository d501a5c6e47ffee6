// Setup never edits storage while the user works. It keeps whole variable values in memory, one entry for each
// variable index, and writes them back only on a save.
#pragma once

#include "uefi/memory.h"

#include <vector>

// An entry's bytes move whenever it is replaced or grows, which any call into a driver may cause: hold no view of them
// across one.
class VariableCache {
public:
    constexpr VariableCache() = default;

    bool IsLoaded() const { return Loaded; }
    // Empties every entry. Both leave the cache usable; only IsLoaded tells them apart.
    void Reset();
    void Free();

    // Empty when no value is held.
    Bytes Value(UINT32 index) const;
    MutableBytes MutableValue(UINT32 index);

    void Replace(UINT32 index, Buffer<> value);
    EFI_STATUS Assign(UINT32 index, Bytes value);
    // Takes what storage holds now; the entry stays as it is when that cannot be read.
    void Reload(UINT32 index);

    // Whether a value differs from what it was when it was last read from storage, loaded or saved: only then has a
    // driver that keeps it anything to be told.
    bool IsEdited(UINT32 index) const;
    void MarkUnedited(UINT32 index);
    // For a value that was written to storage merged with what storage held, and so may differ from the cached one.
    void MarkStored(UINT32 index, Bytes stored);

    // An empty entry is first fetched from storage. What lies past the value's end reads as zeros, and writing there
    // grows the value. EFI_INVALID_PARAMETER for a bad index, an empty slice, or a read of a variable without a value.
    EFI_STATUS Read(UINT32 index, UINTN offset, MutableBytes out);
    EFI_STATUS Write(UINT32 index, UINTN offset, Bytes bytes);
    // The same for what storage holds now, which is no edit: a save then has nothing to give back for it.
    EFI_STATUS WriteStored(UINT32 index, UINTN offset, Bytes bytes);

private:
    // The list's entry for `index`, which it is grown to hold.
    static Buffer<>& SlotOf(std::vector<Buffer<>>& list, UINT32 index);
    static EFI_STATUS WriteSlice(Buffer<>& value, UINTN offset, Bytes bytes);

    std::vector<Buffer<>> Entries;
    std::vector<Buffer<>> Unedited;
    bool Loaded = false;
};

// The values being edited.
extern VariableCache gCurrentValues;
extern VariableCache gStdDefaultValues;
extern VariableCache gMfgDefaultValues;

// Reads every variable from storage.
VariableCache BuildStoredValues();

// Rebuilds the current values from storage; a variable that storage lacks takes its value from `fill`.
EFI_STATUS LoadVariableCache(const VariableCache* fill = nullptr);
// Re-reads one current value, after loading them all if they are not loaded.
void RefreshVariableCacheEntry(UINT32 index);

// A copy of the current value. EFI_NOT_FOUND when none is held.
Result<Buffer<>> CopyCachedVariable(UINT32 index);
// The same, but falls back on storage.
Result<Buffer<>> GetCurrentVariable(UINT32 index);
