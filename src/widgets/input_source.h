// Turns timer ticks, keys and pointer readings into actions, one at a time. Every loop has a source of its own, so a
// dialog never overwrites the action that opened it.
#pragma once

#include "uefi/event.h"
#include "widgets/action.h"

#include <atomic>

constexpr UINT64 DEFAULT_TICK_PERIOD = Milliseconds(100);

// F12 works in every dialog, so it goes here and never reaches a loop. The running screen sets this.
inline void (*gCaptureKeyHandler)(ActionRecord& action) = nullptr;

class InputSource {
public:
    // If the timer cannot be made there are no ticks; keys and pointer still work.
    explicit InputSource(UINT64 tickPeriod = DEFAULT_TICK_PERIOD);
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // The action before, if nobody has consumed it; else the next one, or nullptr when 50 ms pass without any.
    ActionRecord* GetAction();
    void ClearAction() { Action.ClearAction(); }

private:
    static void EFIAPI InputTickNotify(EFI_EVENT event, void* source);

    bool TakeTicks();
    bool TakeKey(const Result<KeyRecord>& key);
    bool TakePointer();

    ActionRecord Action;
    bool TicksCameLast = false;
    std::atomic<UINT32> PendingTicks = 0;
    Event TickEvent;
};
