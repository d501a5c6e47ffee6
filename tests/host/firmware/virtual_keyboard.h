// The keyboard, behind all three key protocols. They share one queue, as on a board.
#pragma once

#include "protocols/extended_key_input.h"
#include "tests/host/firmware/handle_database.h"
#include "tests/host/firmware/step_script.h"
#include "uefi/standard_protocols/text_input.h"

#include <list>

namespace host {

// A key press, written as what it is: SCAN_F2, u'a', CHAR_CARRIAGE_RETURN or {SCAN_F4, EFI_LEFT_CONTROL_PRESSED}.
struct Key {
    Key(UINT16 scanCode, UINT32 modifiers = 0);
    Key(CHAR16 character, UINT32 modifiers = 0);
    Key(const KeyRecord& record) : Record{record} {}

    KeyRecord Record{};
};

class VirtualKeyboard {
public:
    VirtualKeyboard(EventScheduler& events, StepScript& script);

    void Install(HandleDatabase& handles, EFI_HANDLE handle);

    // Puts the key into the queue now.
    void Press(const Key& key);
    // Adds to the script: each key is pressed a pause after the one before it has been taken.
    void Type(const std::vector<Key>& keys);
    void Type(StringView text);
    UINTN Waiting() const { return Queue.size(); }

    Interface<EFI_SIMPLE_TEXT_INPUT_PROTOCOL> Simple;
    Interface<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL> Ex;
    Interface<ExtendedKeyInputProtocol> Extended;
    UINT8 ToggleState = EFI_TOGGLE_STATE_VALID;

private:
    struct Listener {
        EFI_KEY_DATA Key;
        EFI_KEY_NOTIFY_FUNCTION Notify;
    };

    EFI_STATUS Reset(BOOLEAN extendedVerification);
    EFI_STATUS ReadRecord(KeyRecord* key);
    EFI_STATUS ReadKeyStroke(EFI_INPUT_KEY* key);
    EFI_STATUS ReadKeyStrokeEx(EFI_KEY_DATA* key);
    EFI_STATUS SetState(const UINT8* toggleState);
    EFI_STATUS RegisterKeyNotify(const EFI_KEY_DATA* key, EFI_KEY_NOTIFY_FUNCTION notify, void** registration);
    EFI_STATUS UnregisterKeyNotify(void* registration);

    EventScheduler& Events;
    StepScript& Script;
    std::deque<KeyRecord> Queue;
    std::list<Listener> Listeners;
};

} // namespace host
