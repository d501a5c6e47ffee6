// Events, timers and task priority levels on virtual time. Time moves only when someone waits, stalls, or polls
// without result, so a run is the same every time and ten seconds of waiting cost almost nothing.
#pragma once

#include "tests/host/firmware/fault.h"
#include "uefi/tables.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace host {

// The unit of UEFI timers.
using Duration = std::chrono::duration<INT64, std::ratio<1, 10'000'000>>;
using namespace std::chrono_literals;

class EventScheduler {
public:
    EFI_TPL RaiseTPL(EFI_TPL level);
    void RestoreTPL(EFI_TPL level);
    EFI_STATUS CreateEvent(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* event);
    EFI_STATUS CreateEventEx(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context, const EFI_GUID* group,
                             EFI_EVENT* event);
    EFI_STATUS SetTimer(EFI_EVENT event, EFI_TIMER_DELAY delay, UINT64 time);
    EFI_STATUS WaitForEvent(UINTN count, EFI_EVENT* events, UINTN* index);
    EFI_STATUS SignalEvent(EFI_EVENT event);
    EFI_STATUS CloseEvent(EFI_EVENT event);
    EFI_STATUS CheckEvent(EFI_EVENT event);
    EFI_STATUS Stall(UINTN microseconds);

    // Events for fakes and tests, which no fault touches. The first counts as signalled while `ready` is true.
    EFI_EVENT CreateCondition(std::function<bool()> ready);
    EFI_EVENT CreateListener(std::function<void()> notify, std::optional<EFI_GUID> group = {});

    Duration Now() const { return Time; }
    EFI_TPL Tpl() const { return Level; }
    bool IsOpen(EFI_EVENT event) const { return Events.contains(event); }
    UINTN OpenEvents() const { return Events.size(); }

    // Lets time pass; timers fire on the way.
    void Advance(Duration span);
    // A service that was polled and had nothing calls this: it lets PollTime pass.
    void Idle() { Advance(PollTime); }

    Duration PollTime = 1ms;
    // Runs whenever time has passed.
    std::function<void()> OnTimePassed;
    Fault Creations{EFI_OUT_OF_RESOURCES};
    Fault TimerSettings{EFI_INVALID_PARAMETER};
    // Fails the settings of one kind of timer, which a count of calls could not single out.
    std::function<bool(EFI_TIMER_DELAY delay, UINT64 time)> RefuseTimer;

private:
    struct Event {
        UINT32 Type = 0;
        EFI_TPL Level = 0;
        std::function<void(EFI_EVENT)> Notify;
        std::function<bool()> Ready;
        std::optional<EFI_GUID> Group;
        std::optional<Duration> Deadline;
        Duration Period{};
        bool Signalled = false;
    };

    EFI_EVENT Add(Event event);
    Event& Find(EFI_EVENT event);
    EFI_STATUS Test(EFI_EVENT event);
    void Mark(EFI_EVENT id, Event& event);
    void Queue(EFI_EVENT event);
    void Dispatch();
    EFI_EVENT NextTimer(Duration end) const;

    std::map<EFI_EVENT, Event> Events;
    std::vector<EFI_EVENT> Pending;
    UINTN LastId = 0xE0000000;
    EFI_TPL Level = TPL_APPLICATION;
    Duration Time{};
};

} // namespace host
