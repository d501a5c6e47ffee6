#include "forms/user_defaults.h"

#include "core/hooks.h"
#include "forms/form_database.h"
#include "forms/password_slices.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "uefi/byte_reader.h"

namespace {

// The variable holds a UINT32 count, and then that many of these, each followed by its value.
struct [[gnu::packed]] EntryHeader {
    UINT32 VariableIndex;
    UINT16 Size;
    EFI_GUID VendorGuid;
    CHAR16 Name[MAX_VARIABLE_NAME_LENGTH + 1];
};
static_assert(sizeof(EntryHeader) == 102 && offsetof(EntryHeader, Name) == 22);

constexpr UINT32 EXCLUDED_VARIABLES[] = {VAR_INDEX_USER_DEFAULTS,    VAR_INDEX_FORMSET_LIST, VAR_INDEX_BOOT_ORDER,
                                         VAR_INDEX_LEGACY_DEV_ORDER, VAR_INDEX_BOOT_MANAGER, VAR_INDEX_BOOT_NOW_COUNT};

bool IsExcluded(UINT32 index) {
    return std::ranges::contains(EXCLUDED_VARIABLES, index);
}

// A value whose size does not fit an entry is left out of it.
Bytes SavedValue(UINT32 index) {
    const Bytes value = gCurrentValues.Value(index);
    return value.size() <= UINT16_MAX ? value : Bytes{};
}

// A read-only variable is no setting but a state, such as who has logged in.
bool IsSetting(UINT32 index) {
    return (Forms().Variables[index].Flags & VARIABLE_FLAG_READ_ONLY) == 0;
}

Result<Buffer<>> BuildBlob(std::span<const UINT32> indices) {
    UINTN size = sizeof(UINT32);
    for (const UINT32 index : indices) {
        size += sizeof(EntryHeader) + SavedValue(index).size();
    }
    auto blob = TRY(Buffer<>::Allocate(size));
    MutableBytes room = blob.Span();
    const auto append = [&room](Bytes bytes) {
        const MutableBytes written = room.first(bytes.size());
        std::ranges::copy(bytes, written.begin());
        room = room.subspan(bytes.size());
        return written;
    };

    const PasswordSlices passwords;
    append(BytesOf(static_cast<UINT32>(indices.size())));
    for (const UINT32 index : indices) {
        const VariableRecord& record = Forms().Variables[index];
        EntryHeader header{index, static_cast<UINT16>(SavedValue(index).size()), record.VendorGuid, {}};
        record.Name.copy(header.Name, MAX_VARIABLE_NAME_LENGTH);
        append(BytesOf(header));
        passwords.CopyInto(index, append(SavedValue(index)), {});
    }
    return blob;
}

EFI_STATUS StoreBlob(std::span<const UINT32> indices) {
    auto blob = TRY(BuildBlob(indices));
    TRY(WriteStoredValue(VAR_INDEX_USER_DEFAULTS, blob));
    gCurrentValues.Replace(VAR_INDEX_USER_DEFAULTS, std::move(blob));
    return EFI_SUCCESS;
}

// Variable indices can differ from one stay in setup to the next, so the saved one is only a first guess.
std::optional<UINT32> FindTarget(UINT32 savedIndex, const EFI_GUID& guid, StringView name, UINTN size) {
    const auto isNamed = [&](UINT32 index) {
        const VariableRecord* record = GetVariableRecord(index);
        return record != nullptr && !IsExcluded(index) && record->VendorGuid == guid && record->Name == name;
    };
    if (isNamed(savedIndex) && gCurrentValues.Value(savedIndex).size() == size) {
        return savedIndex;
    }
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        if (isNamed(index) && Forms().Variables[index].Size == size) {
            return index;
        }
    }
    return {};
}

EFI_STATUS RestoreEntry(ByteReader& reader, const PasswordSlices& passwords) {
    const auto savedIndex = TRY(reader.U32());
    const auto size = TRY(reader.U16());
    const auto guid = TRY(reader.Guid());
    const auto name = TRY(reader.Ucs2Field(MAX_VARIABLE_NAME_LENGTH + 1));
    auto value = TRY(Buffer<>::CopyOf(TRY(reader.Take(size))));

    const auto index = FindTarget(savedIndex, guid, name, size);
    if (!index || size == 0 || !IsSetting(*index)) {
        return EFI_SUCCESS;
    }
    if (gCurrentValues.Value(*index).empty()) {
        gCurrentValues.Reload(*index);
    }
    passwords.CopyInto(*index, value.Span(), gCurrentValues.Value(*index));
    return gCurrentValues.Write(*index, 0, value);
}

// A damaged blob is restored as far as it is whole.
EFI_STATUS RestoreEntries(Bytes blob) {
    const PasswordSlices passwords;
    ByteReader reader{blob};
    for (UINT32 left = TRY(reader.U32()); left != 0; --left) {
        TRY(RestoreEntry(reader, passwords));
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS SaveUserDefaults() {
    std::vector<UINT32> indices;
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        if (!IsExcluded(index)) {
            indices.push_back(index);
        }
    }
    if (!IsError(StoreBlob(indices))) {
        return EFI_SUCCESS;
    }
    // One network card's drivers are enough to outgrow a variable. The entries that a restore passes over can be
    // spared.
    std::erase_if(indices, [](UINT32 index) { return SavedValue(index).empty() || !IsSetting(index); });
    return StoreBlob(indices);
}

void RestoreUserDefaults() {
    const auto blob = CopyCachedVariable(VAR_INDEX_USER_DEFAULTS);
    if (!blob) {
        return;
    }
    Ignore(RestoreEntries(*blob));
    CallHooks(HOOK_USER_DEFAULTS_RESTORED);
    gResetOnExit = true;
}
