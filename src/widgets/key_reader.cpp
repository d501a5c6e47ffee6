#include "widgets/key_reader.h"

#include "uefi/event.h"
#include "uefi/protocol.h"

namespace {

constexpr UINT64 KEY_WAIT = Milliseconds(50);

Result<ExtendedKeyInputProtocol*> Keyboard() {
    return HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
}

Result<KeyRecord> ReadOneKey(ExtendedKeyInputProtocol& keyboard) {
    KeyRecord key{};
    TRY(keyboard.ReadKey(&keyboard, &key));
    if (key.IsModifierOnly()) {
        return EFI_NOT_READY;
    }
    return key;
}

} // namespace

Result<KeyRecord> ReadWaitingKey() {
    ExtendedKeyInputProtocol& keyboard = *TRY(Keyboard());
    const KeyRecord key = TRY(ReadOneKey(keyboard));
    while (ReadOneKey(keyboard)) {
    }
    return key;
}

Result<KeyRecord> ReadKeyWithTimeout() {
    const ExtendedKeyInputProtocol& keyboard = *TRY(Keyboard());
    const Event timeout = TRY(CreateTimer(TimerRelative, KEY_WAIT));
    EFI_EVENT events[] = {keyboard.WaitForKey, timeout.Get()};
    UINTN signalled = 0;
    // A caller inside an event's notify function may not wait, but must still be able to answer its box.
    if (!IsError(gBS->WaitForEvent(std::size(events), events, &signalled)) && signalled != 0) {
        return EFI_NOT_READY;
    }
    return ReadWaitingKey();
}

bool IsLockKey(const KeyRecord& key) {
    return key.KeyCode == KEY_CODE_CAPS_LOCK || key.KeyCode == KEY_CODE_NUM_LOCK || key.KeyCode == KEY_CODE_SCROLL_LOCK;
}
