#include "forms/form_builder.h"

#include "core/hii_strings.h"
#include "forms/hii_forms.h"
#include "forms/ifr_parser.h"
#include "forms/package_notify.h"
#include "forms/ref_targets.h"
#include "forms/refresh_events.h"
#include "forms/setup_data.h"
#include "forms/static_pages.h"
#include "forms/variable_cache.h"
#include "uefi/variable.h"

namespace {

// A formset that is malformed is left out. Only running out of memory ends the build.
EFI_STATUS CollectFormSets() {
    for (const EFI_HII_HANDLE handle : Forms().SendForm ? Forms().SendForm->Handles : ListHiiHandles()) {
        auto package = ExportFormPackage(handle);
        if (package.Status() == EFI_OUT_OF_RESOURCES) {
            return EFI_OUT_OF_RESOURCES;
        }
        if (auto entry = package ? MakeFormSetEntry(handle, std::move(*package)) : std::nullopt) {
            Forms().FormSets.push_back(std::move(*entry));
        }
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS BuildFormDatabase() {
    FreeFormDatabase();
    TRY(LocateHiiProtocols());
    TRY(CollectFormSets());
    TRY(AddStaticPages());
    for (FormSetEntry& entry : Forms().FormSets) {
        if (!std::exchange(entry.Parsed, true)) {
            Ignore(ParseFormSet(entry));
        }
    }
    LinkPages();
    TRY(RegisterPackageNotifications());
    PublishDynamicPageCount();
    return EFI_SUCCESS;
}

void FreeFormDatabase() {
    UnregisterPackageNotifications();
    CloseAllRefreshEvents();
    ResetFormDatabaseToSetupData();
}

void LinkPages() {
    Forms().IndexQuestions();
    for (PageRecord& page : Forms().Pages) {
        std::ranges::for_each(page.Controls, ResolveRefTarget);
    }
}

void PublishDynamicPageCount() {
    const UINT64 count = std::ranges::count_if(Forms().Pages, &PageRecord::IsListedFormSet);
    Ignore(WriteVariable(u"DynamicPageCount", DynamicPageCountGuid, VARIABLE_BS, BytesOf(count)));
    RefreshVariableCacheEntry(VAR_INDEX_PAGE_COUNT);
}
