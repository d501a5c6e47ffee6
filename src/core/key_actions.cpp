#include "core/key_actions.h"

#include "core/hooks.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/text.h"

namespace {

constexpr UINT32 EITHER_SHIFT = EFI_RIGHT_SHIFT_PRESSED | EFI_LEFT_SHIFT_PRESSED;
constexpr UINT32 MODIFIER_PAIRS[] = {
    EITHER_SHIFT,
    EFI_RIGHT_CONTROL_PRESSED | EFI_LEFT_CONTROL_PRESSED,
    EFI_RIGHT_ALT_PRESSED | EFI_LEFT_ALT_PRESSED,
    EFI_RIGHT_LOGO_PRESSED | EFI_LEFT_LOGO_PRESSED,
};

struct KeyAction {
    ActionCode Action;
    CHAR16 Character = 0;
    UINT16 ScanCode = SCAN_NULL;
    UINT32 ShiftState = 0;
};

constexpr KeyAction KEY_ACTION_MAP[] = {
    {ACTION_SELECT, CHAR_CARRIAGE_RETURN},
    {ACTION_NEXT_ITEM, CHAR_TAB},
    {ACTION_PREVIOUS_ITEM, CHAR_TAB, SCAN_NULL, EITHER_SHIFT},
    {ACTION_BACKSPACE, CHAR_BACKSPACE},
    {ACTION_DECREASE, u'-'},
    {ACTION_INCREASE, u'+'},
    {ACTION_LEFT, 0, SCAN_LEFT},
    {ACTION_RIGHT, 0, SCAN_RIGHT},
    {ACTION_UP, 0, SCAN_UP},
    {ACTION_DOWN, 0, SCAN_DOWN},
    {ACTION_ABORT, 0, SCAN_ESC},
    {ACTION_PAGE_UP, 0, SCAN_PAGE_UP},
    {ACTION_PAGE_DOWN, 0, SCAN_PAGE_DOWN},
    {ACTION_KEY_K, u'k'},
    {ACTION_KEY_M, u'm'},
    {ACTION_HOME, 0, SCAN_HOME},
    {ACTION_END, 0, SCAN_END},
    {ACTION_INCREASE, u'='},
    {ACTION_DELETE, 0, SCAN_DELETE},
};

} // namespace

bool ShiftStateMatches(UINT32 pressed, UINT32 wanted) {
    for (const UINT32 pair : MODIFIER_PAIRS) {
        if ((wanted & pair) == pair && (pressed & pair) != 0) {
            pressed |= pair;
        }
    }
    return (pressed | EFI_SHIFT_STATE_VALID) == (wanted | EFI_SHIFT_STATE_VALID);
}

ActionCode KeyToAction(KeyRecord key) {
    for (const KeyAction& row : KEY_ACTION_MAP) {
        if (row.Character == key.UnicodeChar && row.ScanCode == key.ScanCode &&
            ShiftStateMatches(key.KeyShiftState, row.ShiftState)) {
            return row.Action;
        }
    }
    if (IsLetter(key.UnicodeChar)) {
        return ACTION_ALPHA;
    }
    return IsDigit(key.UnicodeChar) ? ACTION_NUMERIC : ACTION_NONE;
}

ActionCode MapKeyToAction(const KeyRecord& key) {
    return CallHooksForResult(HOOK_KEY_TO_ACTION, KeyToAction, key);
}
