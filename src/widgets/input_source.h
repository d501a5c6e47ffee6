// Turns timer ticks, keys and pointer readings into actions, one at a time. Every loop has a source of its own, so a
// dialog never overwrites the action that opened it.
#pragma once

#include "uefi/event.h"
#include "widgets/action.h"

#include <atomic>

constexpr UINT64 DEFAULT_TICK_PERIOD = Milliseconds(100);

// Runs the keys that work in every dialog: the input source hands them over before any dialog sees them.
class GlobalKeyOwner {
public:
    virtual void RunGlobalKey(const KeyRecord& key) = 0;

protected:
    ~GlobalKeyOwner() = default;
};

// Set by the setup screen for as long as it exists.
inline GlobalKeyOwner* gGlobalKeys = nullptr;

class InputSource {
public:
    // If the timer cannot be made there are no ticks; keys and pointer still work. F12 never comes out as an action:
    // in setup the application's hot keys take it, wherever a dialog runs, and outside setup it saves the screen
    // only where `capturesScreen` asks for that.
    explicit InputSource(UINT64 tickPeriod = DEFAULT_TICK_PERIOD, bool capturesScreen = false);
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;
    ~InputSource() { --OpenCount; }

    // True while some loop reads the keys: a timer that also reads them must leave them to it.
    static bool AnyOpen() { return OpenCount != 0; }

    // The next action, or nullptr when 50 ms pass without any. It stays valid until the next call.
    ActionRecord* GetAction();
    void ClearAction() { Action.ClearAction(); }

    // Where F12 goes instead of into an action.
    static void PassCaptureKey(const KeyRecord& key, bool capturesScreen);

private:
    static void EFIAPI InputTickNotify(EFI_EVENT event, void* source);

    bool TakeTicks();
    bool TakeKey(const Result<KeyRecord>& key);
    bool TakePointer();
    void PassCaptureKey();

    ActionRecord Action;
    bool CapturesScreen;
    bool TicksCameLast = false;
    std::atomic<UINT32> PendingTicks = 0;
    Event TickEvent;
    // Read by the POST key timer's notify function.
    static inline std::atomic<UINT32> OpenCount = 0;
};

// For a caller that has no loop: a key that is waiting, if any, without waiting for one and without the timer of a
// source. F12 goes where a source sends it, and is then no key.
std::optional<KeyRecord> TakeWaitingKey();
