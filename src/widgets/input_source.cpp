#include "widgets/input_source.h"

#include "uefi/standard_protocols/text_input.h"
#include "widgets/key_reader.h"
#include "widgets/screen_capture.h"

InputSource::InputSource(UINT64 tickPeriod, bool capturesScreen)
    : CapturesScreen{capturesScreen},
      TickEvent{CreateTimer(TimerPeriodic, tickPeriod, InputTickNotify, this).value_or(Event{})} {
    ++OpenCount;
    // Learns the position, so that the first reading does not look like a movement.
    Ignore(ReadPointerState(Action.Pointer));
}

void EFIAPI InputSource::InputTickNotify(EFI_EVENT /*event*/, void* source) {
    ++static_cast<InputSource*>(source)->PendingTicks;
}

ActionRecord* InputSource::GetAction() {
    ClearAction();
    bool taken = false;
    if (PendingTicks == 0) {
        taken = TakeKey(ReadKeyWithTimeout()) || TakePointer();
    } else if (TicksCameLast) {
        // Ticks come first, but not twice in a row: a screen that takes a whole tick to draw would never read a key.
        taken = TakeKey(ReadWaitingKey()) || TakePointer() || TakeTicks();
    } else {
        taken = TakeTicks();
    }
    TicksCameLast = Action.IsTimer();
    return taken ? &Action : nullptr;
}

bool InputSource::TakeTicks() {
    Action.Ticks = PendingTicks.exchange(0);
    Action.Type = ACTION_TYPE_TIMER;
    return true;
}

bool InputSource::TakeKey(const Result<KeyRecord>& key) {
    if (!key) {
        return false;
    }
    Action.Key = *key;
    Action.Type = ACTION_TYPE_KEY;
    if (key->ScanCode == SCAN_F12) {
        PassCaptureKey();
    }
    return Action.IsKey();
}

void InputSource::PassCaptureKey() {
    ClearAction();
    PassCaptureKey(Action.Key, CapturesScreen);
}

void InputSource::PassCaptureKey(const KeyRecord& key, bool capturesScreen) {
    if (gGlobalKeys != nullptr) {
        gGlobalKeys->RunGlobalKey(key);
    } else if (capturesScreen) {
        ScreenCapture();
    }
}

std::optional<KeyRecord> TakeWaitingKey() {
    const auto key = ReadWaitingKey();
    if (!key) {
        return std::nullopt;
    }
    if (key->ScanCode == SCAN_F12) {
        InputSource::PassCaptureKey(*key, false);
        return std::nullopt;
    }
    return *key;
}

bool InputSource::TakePointer() {
    PointerState& pointer = Action.Pointer;
    if (IsError(ReadPointerState(pointer)) ||
        (!pointer.Moved && pointer.EventCode == POINTER_EVENT_NONE && pointer.Wheel == 0)) {
        return false;
    }
    Action.Type = ACTION_TYPE_POINTER;
    return true;
}
