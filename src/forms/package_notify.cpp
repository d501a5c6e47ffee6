#include "forms/package_notify.h"

#include "core/hii_strings.h"
#include "forms/callback_context.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/hii_forms.h"
#include "forms/ifr_parser.h"
#include "forms/refresh_events.h"
#include "uefi/standard_protocols/hii_database.h"

bool gFormsChanged = false;

namespace {

constexpr UINTN NOTIFY_TYPES[] = {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                  EFI_HII_DATABASE_NOTIFY_ADD_PACK};

// All that has happened to one handle since the database last caught up.
struct PendingChange {
    EFI_HII_HANDLE Handle = nullptr;
    bool IsNew = false;
    bool IsRemoved = false;
};

struct NotifyState {
    std::vector<EFI_HANDLE> Registrations;
    std::vector<PendingChange> Changes; // oldest first
    // Formsets that have lost their pages. An update is a removal and then an addition, so they may yet return.
    std::vector<EFI_HII_HANDLE> Removed;
    bool Processing = false;
    // The screen of the stay in setup, which rebuilds the pages that changed; none between two stays.
    FormScreen* Screen = nullptr;
};

NotifyState& State() {
    static NotifyState state;
    return state;
}

void OnFormSetRemoved(FormSetEntry& entry) {
    const EFI_HII_HANDLE handle = entry.HiiHandle;
    entry = {.HiiHandle = handle};
    CloseRefreshEvents(handle);
    std::erase_if(Forms().Pages[0].Controls, [&](const ControlRecord& ref) { return ref.HiiHandle == handle; });
    for (PageRecord& page : Forms().Pages) {
        if (page.HiiHandle == handle && page.PageNumber != 0) {
            page.HiiHandle = nullptr;
            page.FormerHandle = handle;
            page.Controls = {};
        }
    }
    Forms().IndexQuestions();
    State().Removed.push_back(handle);
}

// Brings the caches and the screen up to date with a handle's pages.
void AnnounceChange(EFI_HII_HANDLE handle, UINT32 firstNewVariable) {
    LinkPages();
    PublishDynamicPageCount();
    RefreshFormSetPages(State().Screen, handle, firstNewVariable);
}

void OnFormSetAdded(EFI_HII_HANDLE handle) {
    const auto package = ExportFormPackage(handle);
    auto entry = package ? MakeFormSetEntry(handle, *package) : std::nullopt;
    if (!entry) {
        return;
    }
    entry->Parsed = true;
    FormSetEntry* known = Forms().FindFormSet(handle);
    (known != nullptr ? *known : Forms().FormSets.emplace_back()) = *entry;
    std::erase(State().Removed, handle);

    const UINT32 firstNewVariable = Forms().VariableCount();
    Ignore(ParseFormSet(*entry));
    AnnounceChange(handle, firstNewVariable);
}

void OrphanVariables(EFI_HII_HANDLE handle) {
    for (VariableRecord& variable : Forms().Variables) {
        if (variable.HiiHandle == handle) {
            variable.HiiHandle = nullptr;
            variable.Orphaned = true;
        }
    }
}

void ApplyChange(const PendingChange& change) {
    FormSetEntry* entry = Forms().FindFormSet(change.Handle);
    if (entry != nullptr && entry->Package) {
        OnFormSetRemoved(*entry);
    }
    // A new package list may get the handle of one that was just removed, but not its variables.
    if (change.IsNew) {
        OrphanVariables(change.Handle);
    }
    if (!change.IsRemoved && (entry != nullptr || change.IsNew)) {
        OnFormSetAdded(change.Handle);
    }
}

void FinishRemoval(EFI_HII_HANDLE handle) {
    OrphanVariables(handle);
    AnnounceChange(handle, Forms().VariableCount());
}

template <typename T>
T TakeFirst(std::vector<T>& queue) {
    const T first = queue.front();
    queue.erase(queue.begin());
    return first;
}

// Applying a change reads values from drivers, which may change their forms again: those changes join the queue.
void CatchUp(bool finishRemovals) {
    NotifyState& state = State();
    if (std::exchange(state.Processing, true)) {
        return;
    }
    while (!state.Changes.empty() || (finishRemovals && !state.Removed.empty())) {
        if (!state.Changes.empty()) {
            ApplyChange(TakeFirst(state.Changes));
        } else {
            FinishRemoval(TakeFirst(state.Removed));
        }
    }
    gFormsChanged = !state.Removed.empty();
    state.Processing = false;
}

EFI_STATUS EFIAPI OnHiiPackageNotify(UINT8 /*packageType*/, const EFI_GUID* /*packageGuid*/,
                                     const EFI_HII_PACKAGE_HEADER* /*package*/, EFI_HII_HANDLE handle,
                                     UINTN notifyType) {
    auto& changes = State().Changes;
    const auto known = std::ranges::find(changes, handle, &PendingChange::Handle);
    PendingChange& change = known != changes.end() ? *known : changes.emplace_back(handle);
    change.IsNew = change.IsNew || notifyType == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
    change.IsRemoved = notifyType == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK;
    gFormsChanged = true;

    // A new package list is announced while it is being taken in, perhaps before its strings are. It waits for the
    // callback to return.
    if (gInsideConfigAccessCallback && notifyType != EFI_HII_DATABASE_NOTIFY_NEW_PACK) {
        CatchUp(false);
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS RegisterPackageNotifications() {
    for (const UINTN type : NOTIFY_TYPES) {
        EFI_HANDLE registration = nullptr;
        TRY(gHiiDatabase->RegisterPackageNotify(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, OnHiiPackageNotify, type,
                                                &registration));
        State().Registrations.push_back(registration);
    }
    return EFI_SUCCESS;
}

void UnregisterPackageNotifications() {
    for (const EFI_HANDLE registration : State().Registrations) {
        Ignore(gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration));
    }
    State() = {.Screen = State().Screen};
    gFormsChanged = false;
}

void ServePackageNotifications(FormScreen* screen) {
    State().Screen = screen;
}

EFI_STATUS ProcessPackageNotifications() {
    if (!gFormsChanged) {
        return EFI_NOT_FOUND;
    }
    CatchUp(true);
    return EFI_SUCCESS;
}

void FinishFormSetChange() {
    Ignore(ProcessPackageNotifications());
}
