#include "tests/host/firmware/event_scheduler.h"

#include "tests/host/firmware/interface.h"

#include <algorithm>

namespace host {
namespace {

// A periodic timer fires at most once for each interrupt of the system timer.
constexpr Duration TIMER_TICK = 1ms;
constexpr Duration LONGEST_STEP = 10ms;

} // namespace

EFI_TPL EventScheduler::RaiseTPL(EFI_TPL level) {
    if (level < Level || level > TPL_HIGH_LEVEL) {
        Fatal("RaiseTPL to a lower or invalid level");
    }
    return std::exchange(Level, level);
}

void EventScheduler::RestoreTPL(EFI_TPL level) {
    if (level > Level) {
        Fatal("RestoreTPL to a higher level");
    }
    Level = level;
    Dispatch();
}

EFI_STATUS EventScheduler::CreateEvent(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context,
                                       EFI_EVENT* event) {
    return CreateEventEx(type, level, notify, context, nullptr, event);
}

EFI_STATUS EventScheduler::CreateEventEx(UINT32 type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context,
                                         const EFI_GUID* group, EFI_EVENT* event) {
    const bool notifies = (type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT)) != 0;
    if (event == nullptr || (notifies && (notify == nullptr || level <= TPL_APPLICATION || level >= TPL_HIGH_LEVEL))) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Creations.Next());
    *event = Add({.Type = type,
                  .Level = level,
                  .Notify = [notify, context](EFI_EVENT self) { notify(self, context); },
                  .Group = group != nullptr ? std::optional{*group} : std::nullopt});
    return EFI_SUCCESS;
}

EFI_EVENT EventScheduler::CreateCondition(std::function<bool()> ready) {
    return Add({.Ready = std::move(ready)});
}

EFI_EVENT EventScheduler::CreateListener(std::function<void()> notify, std::optional<EFI_GUID> group) {
    return Add({.Type = EVT_NOTIFY_SIGNAL,
                .Level = TPL_CALLBACK,
                .Notify = [notify = std::move(notify)](EFI_EVENT) { notify(); },
                .Group = group});
}

EFI_STATUS EventScheduler::SetTimer(EFI_EVENT event, EFI_TIMER_DELAY delay, UINT64 time) {
    if (event == nullptr || (Find(event).Type & EVT_TIMER) == 0 || delay > TimerRelative) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(TimerSettings.Next());
    if (RefuseTimer && RefuseTimer(delay, time)) {
        return TimerSettings.Status;
    }
    Event& timer = Find(event);
    const Duration span{std::min<UINT64>(time, INT64_MAX / 2)};
    timer.Period = delay == TimerPeriodic ? std::max(span, TIMER_TICK) : Duration{};
    timer.Deadline = delay == TimerCancel ? std::nullopt : std::optional{Time + span};
    return EFI_SUCCESS;
}

EFI_STATUS EventScheduler::WaitForEvent(UINTN count, EFI_EVENT* events, UINTN* index) {
    if (Level != TPL_APPLICATION) {
        return EFI_UNSUPPORTED;
    }
    if (count == 0 || events == nullptr || index == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    for (;; Idle()) {
        for (UINTN candidate = 0; candidate < count; ++candidate) {
            if (const EFI_STATUS status = Test(events[candidate]); status != EFI_NOT_READY) {
                *index = candidate;
                return status;
            }
        }
    }
}

EFI_STATUS EventScheduler::SignalEvent(EFI_EVENT event) {
    if (event == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const auto group = Find(event).Group;
    for (auto& [id, member] : Events) {
        if (id == event || (group && member.Group == group)) {
            Mark(id, member);
        }
    }
    Dispatch();
    return EFI_SUCCESS;
}

EFI_STATUS EventScheduler::CloseEvent(EFI_EVENT event) {
    if (event == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    if (Events.erase(event) == 0) {
        Fatal("closing an event that is not open");
    }
    std::erase(Pending, event);
    return EFI_SUCCESS;
}

EFI_STATUS EventScheduler::CheckEvent(EFI_EVENT event) {
    const EFI_STATUS status = Test(event);
    if (status == EFI_NOT_READY) {
        Idle();
    }
    return status;
}

EFI_STATUS EventScheduler::Stall(UINTN microseconds) {
    Advance(std::chrono::microseconds{microseconds});
    return EFI_SUCCESS;
}

void EventScheduler::Advance(Duration span) {
    const Duration end = Time + span;
    do {
        // In steps, so that whoever watches the clock can act in the middle of a long stall.
        const Duration stepEnd = std::min(end, Time + LONGEST_STEP);
        while (EFI_EVENT id = NextTimer(stepEnd)) {
            Event& timer = Find(id);
            Time = std::max(Time, *timer.Deadline);
            timer.Deadline = timer.Period != Duration{} ? std::optional{Time + timer.Period} : std::nullopt;
            Ignore(SignalEvent(id));
        }
        Time = std::max(Time, stepEnd);
        if (OnTimePassed) {
            OnTimePassed();
        }
    } while (Time < end);
}

EFI_EVENT EventScheduler::Add(Event event) {
    return Events.emplace(reinterpret_cast<EFI_EVENT>(++LastId), std::move(event)).first->first;
}

EventScheduler::Event& EventScheduler::Find(EFI_EVENT event) {
    const auto found = Events.find(event);
    if (found == Events.end()) {
        Fatal("using an event that is not open");
    }
    return found->second;
}

EFI_STATUS EventScheduler::Test(EFI_EVENT event) {
    if (event == nullptr || (Find(event).Type & EVT_NOTIFY_SIGNAL) != 0) {
        return EFI_INVALID_PARAMETER;
    }
    if (!Find(event).Signalled && (Find(event).Type & EVT_NOTIFY_WAIT) != 0) {
        Queue(event);
        Dispatch();
    }
    Event& tested = Find(event);
    return std::exchange(tested.Signalled, false) || (tested.Ready && tested.Ready()) ? EFI_SUCCESS : EFI_NOT_READY;
}

void EventScheduler::Mark(EFI_EVENT id, Event& event) {
    if ((event.Type & EVT_NOTIFY_SIGNAL) != 0) {
        Queue(id);
    } else {
        event.Signalled = true;
    }
}

void EventScheduler::Queue(EFI_EVENT event) {
    if (!std::ranges::contains(Pending, event)) {
        Pending.push_back(event);
    }
}

void EventScheduler::Dispatch() {
    while (!Pending.empty()) {
        const auto next = std::ranges::max_element(Pending, {}, [this](EFI_EVENT id) { return Find(id).Level; });
        EFI_EVENT id = *next;
        if (Find(id).Level <= Level) {
            return;
        }
        Pending.erase(next);
        // A copy, because the function may close its own event.
        const auto notify = Find(id).Notify;
        const EFI_TPL interrupted = std::exchange(Level, Find(id).Level);
        notify(id);
        Level = interrupted;
    }
}

EFI_EVENT EventScheduler::NextTimer(Duration end) const {
    EFI_EVENT next = nullptr;
    for (const auto& [id, event] : Events) {
        if (event.Deadline && (next == nullptr ? *event.Deadline <= end : *event.Deadline < end)) {
            next = id;
            end = *event.Deadline;
        }
    }
    return next;
}

} // namespace host
