#include "uefi/event.h"

#include <algorithm>

Event& Event::operator=(Event&& other) noexcept {
    if (this != &other) {
        Close();
        Handle = other.Release();
    }
    return *this;
}

Result<Event> Event::Create(UINT32 type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context) {
    EFI_EVENT handle = nullptr;
    TRY(gBS->CreateEvent(type, tpl, notify, context, &handle));
    Event event;
    event.Handle = handle;
    return event;
}

Result<Event> Event::OnProtocol(const EFI_GUID& guid, EFI_EVENT_NOTIFY notify, void* context, EFI_TPL tpl) {
    Event event = TRY(Create(EVT_NOTIFY_SIGNAL, tpl, notify, context));
    void* registration = nullptr;
    TRY(gBS->RegisterProtocolNotify(&guid, event.Handle, &registration));
    return event;
}

Result<Event> Event::OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify, void* context, EFI_TPL tpl) {
    EFI_EVENT handle = nullptr;
    TRY(gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, tpl, notify, context, &group, &handle));
    Event event;
    event.Handle = handle;
    return event;
}

EFI_STATUS Event::SetTimer(EFI_TIMER_DELAY type, UINT64 triggerTime) const {
    return Handle != nullptr ? gBS->SetTimer(Handle, type, triggerTime) : EFI_INVALID_PARAMETER;
}

void Event::Signal() const {
    if (Handle != nullptr) {
        Ignore(gBS->SignalEvent(Handle));
    }
}

bool Event::Check() const {
    return Handle != nullptr && gBS->CheckEvent(Handle) == EFI_SUCCESS;
}

void Event::Close() {
    if (EFI_EVENT handle = Release()) {
        Ignore(gBS->CloseEvent(handle));
    }
}

Result<Event> CreateTimer(EFI_TIMER_DELAY type, UINT64 triggerTime, EFI_EVENT_NOTIFY notify, void* context,
                          EFI_TPL tpl) {
    Event timer = TRY(Event::Create(EVT_TIMER | (notify != nullptr ? EVT_NOTIFY_SIGNAL : 0), tpl, notify, context));
    TRY(timer.SetTimer(type, triggerTime));
    return timer;
}

void EFIAPI SetFlagNotify(EFI_EVENT /*event*/, void* flag) {
    if (flag != nullptr) {
        *static_cast<volatile bool*>(flag) = true;
    }
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
    TRY(Event::OnGroup(group, SetFlagNotify)).Signal();
    return EFI_SUCCESS;
}

// Raising to the highest level is the only way to learn the present one.
TplGuard::TplGuard(EFI_TPL tpl) : Previous{gBS->RaiseTPL(TPL_HIGH_LEVEL)} {
    gBS->RestoreTPL(std::max(tpl, Previous));
}

EFI_TPL DropToApplicationLevel() {
    const EFI_TPL level = gBS->RaiseTPL(TPL_HIGH_LEVEL);
    gBS->RestoreTPL(TPL_APPLICATION);
    return level;
}
