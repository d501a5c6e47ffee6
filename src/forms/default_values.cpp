#include "forms/default_values.h"

#include "core/hooks.h"
#include "forms/form_database.h"
#include "forms/form_screen.h"
#include "forms/ifr_accessors.h"
#include "forms/legacy_dev_order.h"
#include "forms/nvar_store.h"
#include "forms/password_slices.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "uefi/copy_bytes.h"
#include "uefi/variable.h"

namespace {

// A question on one of these does not hold the bytes that its default is given in.
bool TakesQuestionDefaults(UINT32 index) {
    return index != VAR_INDEX_LANGUAGE && index != VAR_INDEX_BOOT_ORDER && index != VAR_INDEX_LEGACY_DEV_ORDER;
}

void CopyPageDefaultsToCaches(UINT32 page) {
    for (UINT32 index = 0; const ControlRecord* found = GetPageControl(page, index); ++index) {
        if (found->Opcode && found->DefaultWidth() != 0 && TakesQuestionDefaults(found->VariableIndex)) {
            // Writing to an empty entry asks its driver, which may replace the page's controls.
            const ControlRecord control = *found;
            const UINTN offset = GetQuestionOffset(control);
            Ignore(gMfgDefaultValues.Write(control.VariableIndex, offset, control.ManufacturingDefault));
            Ignore(gStdDefaultValues.Write(control.VariableIndex, offset, control.StandardDefault));
        }
    }
}

EFI_STATUS OverlayDefaultVariable(VariableCache& cache, UINT32 index, const NvarStore& store) {
    const VariableRecord& record = Forms().Variables[index];
    const Bytes found = store.GetVariable(record.Name, record.VendorGuid).value_or(Bytes{});
    if (found.empty()) {
        return EFI_SUCCESS;
    }
    auto value = TRY(Buffer<>::CopyOf(found));
    const MutableBytes entry = cache.MutableValue(index);
    if (index == VAR_INDEX_PASSWORDS && value.size() > PASSWORDS_SIZE && entry.size() > PASSWORDS_SIZE) {
        CopyWhatFits(entry.first(PASSWORDS_SIZE), value);
    }
    if (entry.size() < value.size()) {
        cache.Replace(index, std::move(value));
    } else {
        CopyWhatFits(value, entry);
    }
    return EFI_SUCCESS;
}

EFI_STATUS OverlayDefaultImage(VariableCache& cache, StringView imageName) {
    const auto image = GetVariableAlloc(imageName, DefaultsVariableGuid);
    if (!image) {
        return EFI_SUCCESS;
    }
    const NvarStore store{*image};
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        TRY(OverlayDefaultVariable(cache, index, store));
    }
    return EFI_SUCCESS;
}

EFI_STATUS BuildDefaultCaches() {
    gStdDefaultValues = BuildStoredValues();
    gMfgDefaultValues.Reset();
    for (UINT32 index = 0; index < Forms().VariableCount(); ++index) {
        TRY(gMfgDefaultValues.Assign(index, gStdDefaultValues.Value(index)));
    }
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        CopyPageDefaultsToCaches(page);
    }
    TRY(OverlayDefaultImage(gStdDefaultValues, u"StdDefaults"));
    return OverlayDefaultImage(gMfgDefaultValues, u"MfgDefaults");
}

Result<Buffer<>> DefaultLegacyDevOrder() {
    const auto defaultOrder = TRY(GetVariableAlloc(u"DefaultLegacyDevOrder", DefaultLegacyDevOrderGuid));
    return AlignLegacyDevOrderDefault(defaultOrder, TRY(GetVariableAlloc(u"LegacyDevOrder", LegacyDevOrderGuid)));
}

// Loading the defaults leaves an order alone unless the platform has a default for it.
void SetDefaultOrder(UINT32 index, Result<Buffer<>> order) {
    gMfgDefaultValues.Replace(index, {});
    gStdDefaultValues.Replace(index, order ? std::move(*order) : Buffer<>{});
}

void CacheNewFormSet(EFI_HII_HANDLE handle, UINT32 firstNewIndex) {
    const UINT32 count = Forms().VariableCount();
    for (UINT32 index = firstNewIndex; index < count; ++index) {
        gCurrentValues.Reload(index);
        Ignore(gStdDefaultValues.Assign(index, gCurrentValues.Value(index)));
        Ignore(gMfgDefaultValues.Assign(index, gCurrentValues.Value(index)));
    }
    for (UINT32 page = 1; page < Forms().PageCount(); ++page) {
        if (Forms().Pages[page].HiiHandle == handle) {
            CopyPageDefaultsToCaches(page);
        }
    }
    for (UINT32 index = 0; index < count; ++index) {
        const bool renewed = IsUnstoredVariable(index) && Forms().Variables[index].HiiHandle == handle;
        if ((index >= firstNewIndex || renewed) && gCurrentValues.Value(index).empty()) {
            Ignore(gCurrentValues.Assign(index, gStdDefaultValues.Value(index)));
            gCurrentValues.MarkUnedited(index);
        }
    }
}

} // namespace

EFI_STATUS LoadDefaultCaches() {
    const EFI_STATUS status = BuildDefaultCaches();
    SetDefaultOrder(VAR_INDEX_BOOT_ORDER, GetVariableAlloc(u"DefaultBootOrder", DefaultBootOrderGuid));
    SetDefaultOrder(VAR_INDEX_DRIVER_ORDER, GetVariableAlloc(u"DefaultDriverOrder", DefaultDriverOrderGuid));
    SetDefaultOrder(VAR_INDEX_LEGACY_DEV_ORDER, DefaultLegacyDevOrder());
    RememberLanguage();
    CallHooks(HOOK_DEFAULT_CACHES_LOADED);
    return status;
}

void RefreshFormSetPages(FormScreen* screen, EFI_HII_HANDLE handle, UINT32 firstNewIndex) {
    if (gCurrentValues.IsLoaded() && gStdDefaultValues.IsLoaded()) {
        CacheNewFormSet(handle, firstNewIndex);
    }
    if (screen != nullptr) {
        screen->RebuildPages(handle);
    }
}
