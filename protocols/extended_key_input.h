// Where the driver reads every key. It is looked for on the system table's ConsoleInHandle.
#pragma once

#include "uefi/standard_protocols/text_input.h"

constexpr UINT32 KEY_CODE_CAPS_LOCK = 31;
constexpr UINT32 KEY_CODE_NUM_LOCK = 85;
constexpr UINT32 KEY_CODE_SCROLL_LOCK = 103;
constexpr UINT8 PS2_SCAN_DELETE = 0x53;

// Shift is not reported with a printable character, which already shows it.
struct KeyRecord {
    UINT16 ScanCode;
    CHAR16 UnicodeChar;
    UINT32 KeyShiftState;
    UINT8 KeyToggleState;
    UINT32 KeyCode; // the key's position; the driver knows only those of the lock keys
    UINT8 Reserved1;
    UINT8 Ps2ScanCode; // the make code of set 1; the driver knows only that of Delete
    UINT8 Reserved2[2];

    // Such a record counts as no key.
    constexpr bool IsModifierOnly() const {
        return (KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 && ScanCode == SCAN_NULL && UnicodeChar == CHAR_NULL;
    }
};
static_assert(sizeof(KeyRecord) == 20 && offsetof(KeyRecord, KeyCode) == 12 && offsetof(KeyRecord, Ps2ScanCode) == 17);

struct ExtendedKeyInputProtocol {
    static constexpr EFI_GUID Guid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

    EFI_STATUS(EFIAPI* Reset)(ExtendedKeyInputProtocol* self, BOOLEAN extendedVerification);
    // EFI_NOT_READY when no key waits.
    EFI_STATUS(EFIAPI* ReadKey)(ExtendedKeyInputProtocol* self, KeyRecord* key);
    EFI_EVENT WaitForKey;
};
static_assert(sizeof(ExtendedKeyInputProtocol) == 24 && offsetof(ExtendedKeyInputProtocol, ReadKey) == 8);
