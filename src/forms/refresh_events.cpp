#include "forms/refresh_events.h"

#include "forms/form_screen.h"
#include "forms/question_callback.h"
#include "forms/question_helpers.h"
#include "uefi/event.h"
#include "uefi/standard_protocols/hii_config.h"

#include <list>

namespace {

struct RefreshEntry {
    ControlRecord Control;
    Event Listener;
};

// The events outlive a stay in setup: they are made while the database is built, before there is a screen.
struct RefreshEvents {
    // A list, because each event has its entry's address.
    std::list<RefreshEntry> Entries;
    // The screen of the stay in setup that serves the events; none between two stays.
    FormScreen* Screen = nullptr;
};

RefreshEvents& State() {
    static RefreshEvents state;
    return state;
}

std::list<RefreshEntry>& Entries() {
    return State().Entries;
}

void EFIAPI OnRefreshEvent(EFI_EVENT /*event*/, void* context) {
    // The driver may remove its forms, and with them the entry.
    const ControlRecord control = static_cast<const RefreshEntry*>(context)->Control;
    FormScreen* screen = State().Screen;
    EFI_STATUS status = LoadControlValue(screen, control);
    if (control.Has(CONTROL_FLAG_INTERACTIVE)) {
        status = ChangeQuestionValue(screen, control, [] {});
    }
    if (!IsError(status) && screen != nullptr && screen->CurrentPage() == control.PageNumber) {
        screen->RequestRedraw();
    }
}

} // namespace

EFI_STATUS RegisterRefreshEvent(const ControlRecord& control) {
    const EFI_GUID group = control.Opcode.Find(IfrOp::RefreshId).Get(IFR_REFRESH_GROUP);
    RefreshEntry& entry = Entries().emplace_back(control);
    entry.Listener = Event::OnGroup(group, OnRefreshEvent, &entry).value_or(Event{});
    if (!entry.Listener) {
        Entries().pop_back();
        return EFI_UNSUPPORTED;
    }
    return EFI_SUCCESS;
}

void ServeRefreshEvents(FormScreen* screen) {
    State().Screen = screen;
}

void CloseRefreshEvents(EFI_HII_HANDLE handle) {
    Entries().remove_if([handle](const RefreshEntry& entry) { return entry.Control.HiiHandle == handle; });
}

void CloseAllRefreshEvents() {
    Entries().clear();
}
