// The console's keyboard: simple text input and its extended form.
#pragma once

#include "uefi/status.h"

struct EFI_INPUT_KEY {
    UINT16 ScanCode;
    CHAR16 UnicodeChar;
};

struct EFI_KEY_STATE {
    UINT32 KeyShiftState;
    UINT8 KeyToggleState;
};

struct EFI_KEY_DATA {
    EFI_INPUT_KEY Key;
    EFI_KEY_STATE KeyState;
};
static_assert(sizeof(EFI_KEY_DATA) == 12);

constexpr CHAR16 CHAR_NULL = 0x00;
constexpr CHAR16 CHAR_BACKSPACE = 0x08;
constexpr CHAR16 CHAR_TAB = 0x09;
constexpr CHAR16 CHAR_LINEFEED = 0x0A;
constexpr CHAR16 CHAR_CARRIAGE_RETURN = 0x0D;

constexpr UINT16 SCAN_NULL = 0x00;
constexpr UINT16 SCAN_UP = 0x01;
constexpr UINT16 SCAN_DOWN = 0x02;
constexpr UINT16 SCAN_RIGHT = 0x03;
constexpr UINT16 SCAN_LEFT = 0x04;
constexpr UINT16 SCAN_HOME = 0x05;
constexpr UINT16 SCAN_END = 0x06;
constexpr UINT16 SCAN_INSERT = 0x07;
constexpr UINT16 SCAN_DELETE = 0x08;
constexpr UINT16 SCAN_PAGE_UP = 0x09;
constexpr UINT16 SCAN_PAGE_DOWN = 0x0A;
constexpr UINT16 SCAN_F1 = 0x0B;
constexpr UINT16 SCAN_F2 = 0x0C;
constexpr UINT16 SCAN_F3 = 0x0D;
constexpr UINT16 SCAN_F4 = 0x0E;
constexpr UINT16 SCAN_F5 = 0x0F;
constexpr UINT16 SCAN_F6 = 0x10;
constexpr UINT16 SCAN_F7 = 0x11;
constexpr UINT16 SCAN_F8 = 0x12;
constexpr UINT16 SCAN_F9 = 0x13;
constexpr UINT16 SCAN_F10 = 0x14;
constexpr UINT16 SCAN_F11 = 0x15;
constexpr UINT16 SCAN_F12 = 0x16;
constexpr UINT16 SCAN_ESC = 0x17;
constexpr UINT16 SCAN_PAUSE = 0x48;

constexpr UINT32 EFI_SHIFT_STATE_VALID = 0x80000000;
constexpr UINT32 EFI_RIGHT_SHIFT_PRESSED = 0x001;
constexpr UINT32 EFI_LEFT_SHIFT_PRESSED = 0x002;
constexpr UINT32 EFI_RIGHT_CONTROL_PRESSED = 0x004;
constexpr UINT32 EFI_LEFT_CONTROL_PRESSED = 0x008;
constexpr UINT32 EFI_RIGHT_ALT_PRESSED = 0x010;
constexpr UINT32 EFI_LEFT_ALT_PRESSED = 0x020;
constexpr UINT32 EFI_RIGHT_LOGO_PRESSED = 0x040;
constexpr UINT32 EFI_LEFT_LOGO_PRESSED = 0x080;
constexpr UINT32 EFI_MENU_KEY_PRESSED = 0x100;
constexpr UINT32 EFI_SYS_REQ_PRESSED = 0x200;

constexpr UINT8 EFI_TOGGLE_STATE_VALID = 0x80;
constexpr UINT8 EFI_KEY_STATE_EXPOSED = 0x40;
constexpr UINT8 EFI_SCROLL_LOCK_ACTIVE = 0x01;
constexpr UINT8 EFI_NUM_LOCK_ACTIVE = 0x02;
constexpr UINT8 EFI_CAPS_LOCK_ACTIVE = 0x04;

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL {
    static constexpr EFI_GUID Guid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

    EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, BOOLEAN extendedVerification);
    EFI_STATUS(EFIAPI* ReadKeyStroke)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL* self, EFI_INPUT_KEY* key);
    EFI_EVENT WaitForKey;
};

using EFI_KEY_NOTIFY_FUNCTION = EFI_STATUS(EFIAPI*)(EFI_KEY_DATA* key);

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL {
    static constexpr EFI_GUID Guid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

    EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, BOOLEAN extendedVerification);
    EFI_STATUS(EFIAPI* ReadKeyStrokeEx)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, EFI_KEY_DATA* key);
    EFI_EVENT WaitForKeyEx;
    EFI_STATUS(EFIAPI* SetState)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, const UINT8* toggleState);
    EFI_STATUS(EFIAPI* RegisterKeyNotify)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, const EFI_KEY_DATA* key,
                                          EFI_KEY_NOTIFY_FUNCTION notify, void** notifyHandle);
    EFI_STATUS(EFIAPI* UnregisterKeyNotify)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, void* notifyHandle);
};
