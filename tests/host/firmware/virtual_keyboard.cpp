/*
 * Feeds key presses from a test to three key protocols that read one queue. Press stores a record
 * and then tells the listeners, while Type leaves the pressing to the script, one key at a time.
 * Each read ends in ReadRecord, which takes the oldest record, and the narrower protocols cut down
 * what it returns. A key read through one protocol is therefore gone for the others.
 */
#include "tests/host/firmware/virtual_keyboard.h"

namespace host {
namespace {

EFI_KEY_DATA KeyDataOf(const KeyRecord& key) {
    return {{key.ScanCode, key.UnicodeChar}, {key.KeyShiftState, key.KeyToggleState}};
}

// A listener that names no shift state hears the key with any.
bool Matches(const EFI_KEY_DATA& wanted, const EFI_KEY_DATA& key) {
    // The toggle state is not compared, so a listener hears its key whatever toggles are on.
    return wanted.Key.ScanCode == key.Key.ScanCode && wanted.Key.UnicodeChar == key.Key.UnicodeChar &&
           (wanted.KeyState.KeyShiftState == 0 || wanted.KeyState.KeyShiftState == key.KeyState.KeyShiftState);
}

} // namespace

// The valid bit is set even without modifiers, so a pressed key never carries the shift state 0
// that means "any" in a listener.
Key::Key(UINT16 scanCode, UINT32 modifiers)
    : Record{.ScanCode = scanCode, .KeyShiftState = EFI_SHIFT_STATE_VALID | modifiers} {}

Key::Key(CHAR16 character, UINT32 modifiers)
    : Record{.UnicodeChar = character, .KeyShiftState = EFI_SHIFT_STATE_VALID | modifiers} {}

// Simple is declared first in the class, so its event exists when Ex and Extended borrow it, and
// one condition serves all three. Events is declared later and is not yet bound here, hence the
// use of the parameter. The condition looks at the queue only when it is evaluated.
VirtualKeyboard::VirtualKeyboard(EventScheduler& events, StepScript& script)
    : Simple{this,
             {.Reset = Bind<&VirtualKeyboard::Reset>::Call,
              .ReadKeyStroke = Bind<&VirtualKeyboard::ReadKeyStroke>::Call,
              .WaitForKey = events.CreateCondition([this] { return !Queue.empty(); })}},
      Ex{this,
         {.Reset = Bind<&VirtualKeyboard::Reset>::Call,
          .ReadKeyStrokeEx = Bind<&VirtualKeyboard::ReadKeyStrokeEx>::Call,
          .WaitForKeyEx = Simple.WaitForKey,
          .SetState = Bind<&VirtualKeyboard::SetState>::Call,
          .RegisterKeyNotify = Bind<&VirtualKeyboard::RegisterKeyNotify>::Call,
          .UnregisterKeyNotify = Bind<&VirtualKeyboard::UnregisterKeyNotify>::Call}},
      Extended{this,
               {.Reset = Bind<&VirtualKeyboard::Reset>::Call,
                .ReadKey = Bind<&VirtualKeyboard::ReadRecord>::Call,
                .WaitForKey = Simple.WaitForKey}},
      Events{events}, Script{script} {}

void VirtualKeyboard::Install(HandleDatabase& handles, EFI_HANDLE handle) {
    handles.Install(Extended, handle);
    handles.Install(Ex, handle);
    handles.Install(Simple, handle);
}

void VirtualKeyboard::Press(const Key& key) {
    Queue.push_back(key.Record);
    // The toggle state is taken at the moment of the press, without the bit that asks for toggle
    // keys to be exposed.
    Queue.back().KeyToggleState |= ToggleState & ~EFI_KEY_STATE_EXPOSED;
    EFI_KEY_DATA data = KeyDataOf(Queue.back());
    // Walks a copy, so a listener may register or unregister from within its call without
    // upsetting the loop; one removed that way is still called in this round. The key is already
    // in the queue by then.
    for (const Listener& listener : std::list{Listeners}) {
        if (Matches(listener.Key, data)) {
            Ignore(listener.Notify(&data));
        }
    }
}

void VirtualKeyboard::Type(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        // The key is captured by value because the script runs later, when the caller's vector may
        // be gone.
        Script.Then([this, key] { Press(key); }).WaitUntil([this] { return Queue.empty(); });
    }
}

void VirtualKeyboard::Type(StringView text) {
    Type(std::vector<Key>{text.begin(), text.end()});
}

EFI_STATUS VirtualKeyboard::Reset(BOOLEAN /*extendedVerification*/) {
    Queue.clear();
    return EFI_SUCCESS;
}

EFI_STATUS VirtualKeyboard::ReadRecord(KeyRecord* key) {
    if (Queue.empty()) {
        Events.Idle();
        return EFI_NOT_READY;
    }
    *key = Queue.front();
    Queue.pop_front();
    return EFI_SUCCESS;
}

EFI_STATUS VirtualKeyboard::ReadKeyStroke(EFI_INPUT_KEY* key) {
    EFI_KEY_DATA data{};
    // When there is no key, TRY returns EFI_NOT_READY before the caller's buffer is touched.
    TRY(ReadKeyStrokeEx(&data));
    *key = data.Key;
    return EFI_SUCCESS;
}

EFI_STATUS VirtualKeyboard::ReadKeyStrokeEx(EFI_KEY_DATA* key) {
    KeyRecord record{};
    TRY(ReadRecord(&record));
    *key = KeyDataOf(record);
    return EFI_SUCCESS;
}

EFI_STATUS VirtualKeyboard::SetState(const UINT8* toggleState) {
    ToggleState = *toggleState;
    return EFI_SUCCESS;
}

// The address of the list node is the registration. Nodes of a std::list do not move, so it holds
// until that listener is removed.
EFI_STATUS VirtualKeyboard::RegisterKeyNotify(const EFI_KEY_DATA* key, EFI_KEY_NOTIFY_FUNCTION notify,
                                              void** registration) {
    *registration = &Listeners.emplace_back(*key, notify);
    return EFI_SUCCESS;
}

EFI_STATUS VirtualKeyboard::UnregisterKeyNotify(void* registration) {
    // Compares addresses without following the pointer, so an unknown or already removed
    // registration gives EFI_INVALID_PARAMETER.
    const auto removed = Listeners.remove_if([&](const Listener& listener) { return &listener == registration; });
    return removed != 0 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

} // namespace host
