#include "platform/console/extended_key_input.h"

#include "platform/board/trace.h"
#include "platform/emulator/service_port.h"
#include "protocols/extended_key_input.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

#include <optional>

namespace {

struct LockKey {
    UINT8 Toggle;
    UINT32 KeyCode;
};

constexpr LockKey gLockKeys[] = {
    {EFI_CAPS_LOCK_ACTIVE, KEY_CODE_CAPS_LOCK},
    {EFI_NUM_LOCK_ACTIVE, KEY_CODE_NUM_LOCK},
    {EFI_SCROLL_LOCK_ACTIVE, KEY_CODE_SCROLL_LOCK},
};

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* gConsole;
std::optional<KeyRecord> gNextKey;
UINT8 gToggles;
bool gKeyHandedOut;

KeyRecord ToRecord(const EFI_KEY_DATA& data) {
    KeyRecord record{data.Key.ScanCode, data.Key.UnicodeChar, data.KeyState.KeyShiftState,
                     data.KeyState.KeyToggleState};
    if (record.UnicodeChar >= u' ') {
        record.KeyShiftState &= ~(EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED);
    }
    if (record.ScanCode == SCAN_DELETE) {
        record.Ps2ScanCode = PS2_SCAN_DELETE;
    }
    record.KeyToggleState &= ~EFI_KEY_STATE_EXPOSED;
    return record;
}

// The console has no keystroke for a lock key: only the state that it reports even without a key shows one.
std::optional<KeyRecord> FetchKey() {
    EFI_KEY_DATA data{};
    const bool pressed = !IsError(gConsole->ReadKeyStrokeEx(gConsole, &data));
    KeyRecord record = ToRecord(data);
    const UINT8 changed = std::exchange(gToggles, record.KeyToggleState) ^ record.KeyToggleState;
    if (pressed && (record.ScanCode != SCAN_NULL || record.UnicodeChar != CHAR_NULL)) {
        return record;
    }
    for (const LockKey& lock : gLockKeys) {
        if ((changed & lock.Toggle) != 0) {
            record.KeyCode = lock.KeyCode;
            return record;
        }
    }
    return std::nullopt;
}

bool HasKey() {
    if (!gNextKey) {
        gNextKey = FetchKey();
    }
    return gNextKey.has_value();
}

EFI_STATUS EFIAPI Reset(ExtendedKeyInputProtocol* /*self*/, BOOLEAN extendedVerification) {
    gNextKey.reset();
    return gConsole->Reset(gConsole, extendedVerification);
}

EFI_STATUS EFIAPI ReadKey(ExtendedKeyInputProtocol* /*self*/, KeyRecord* key) {
    if (key == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const TplGuard guard{TPL_CALLBACK}; // the driver also reads from a timer
    if (HasKey()) {
        *key = *std::exchange(gNextKey, std::nullopt);
        gKeyHandedOut = true;
        return EFI_SUCCESS;
    }
    // The driver discards what is queued behind a key. Only now can a test safely send the next.
    if (std::exchange(gKeyHandedOut, false)) {
        Trace("input", "key taken");
    }
    NoteWaitingForInput();
    return EFI_NOT_READY;
}

void EFIAPI CheckForKey(EFI_EVENT event, void* /*context*/) {
    if (HasKey()) {
        Ignore(gBS->SignalEvent(event));
    }
}

ExtendedKeyInputProtocol gProtocol{Reset, ReadKey, nullptr};

} // namespace

EFI_STATUS InstallExtendedKeyInput(EFI_HANDLE handle, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& console) {
    gConsole = &console;
    gProtocol.WaitForKey = TRY(Event::Create(EVT_NOTIFY_WAIT, TPL_CALLBACK, CheckForKey)).Release();
    return InstallProtocol(handle, gProtocol);
}
