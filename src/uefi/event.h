// Events, timers and task priority levels, as owners that clean up after themselves.
#pragma once

#include "uefi/result.h"
#include "uefi/tables.h"

// Timers count in units of 100 ns.
constexpr UINT64 Milliseconds(UINT64 count) {
    return count * 10'000;
}
constexpr UINT64 Seconds(UINT64 count) {
    return Milliseconds(count * 1000);
}

class Event {
public:
    constexpr Event() = default;
    Event(Event&& other) noexcept : Handle{other.Release()} {}
    Event& operator=(Event&& other) noexcept;
    ~Event() { Close(); }

    static Result<Event> Create(UINT32 type, EFI_TPL tpl = TPL_CALLBACK, EFI_EVENT_NOTIFY notify = nullptr,
                                void* context = nullptr);

    // An event that runs `notify` whenever a protocol is installed under `guid`.
    static Result<Event> OnProtocol(const EFI_GUID& guid, EFI_EVENT_NOTIFY notify, void* context = nullptr,
                                    EFI_TPL tpl = TPL_CALLBACK);

    // An event that runs `notify` whenever the event group is signalled.
    static Result<Event> OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify, void* context = nullptr,
                                 EFI_TPL tpl = TPL_CALLBACK);

    EFI_STATUS SetTimer(EFI_TIMER_DELAY type, UINT64 triggerTime) const;
    void Signal() const;
    // For an event without a notify function: whether it was signalled. Asking resets it.
    bool Check() const;
    // Does nothing when there is no event. An event may be closed from inside its own notify function.
    void Close();

    EFI_EVENT Get() const { return Handle; }
    // Hands the event to someone who will close it, or leaves it open for good.
    EFI_EVENT Release() { return std::exchange(Handle, nullptr); }
    explicit operator bool() const { return Handle != nullptr; }

private:
    EFI_EVENT Handle = nullptr;
};

// A running timer. One without `notify` is polled with Check, or waited for.
Result<Event> CreateTimer(EFI_TIMER_DELAY type, UINT64 triggerTime, EFI_EVENT_NOTIFY notify = nullptr,
                          void* context = nullptr, EFI_TPL tpl = TPL_CALLBACK);

// A notify function that sets the `volatile bool` that `flag` points to, if any.
void EFIAPI SetFlagNotify(EFI_EVENT event, void* flag);

EFI_STATUS SignalEventGroup(const EFI_GUID& group);

// Keeps the notify functions of `tpl` and below from running while it lives. It never lowers the level.
class TplGuard {
public:
    explicit TplGuard(EFI_TPL tpl);
    TplGuard(const TplGuard&) = delete;
    TplGuard& operator=(const TplGuard&) = delete;
    ~TplGuard() { gBS->RestoreTPL(Previous); }

private:
    EFI_TPL Previous;
};

// Lets every notify function run, whatever level the caller came at. Gives that level.
EFI_TPL DropToApplicationLevel();
