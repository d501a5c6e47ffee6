#include "widgets/key_binding.h"

bool KeyCombination::Matches(const KeyRecord& key) const {
    return key.ScanCode == ScanCode && key.UnicodeChar == UnicodeChar &&
           ShiftStateMatches(key.KeyShiftState, ShiftState);
}

EFI_STATUS KeyBinding::HandleAction(ActionRecord& action) {
    if (!action.IsKey() || !Key.Matches(action.Key)) {
        return NOT_HANDLED;
    }
    if (Callback) {
        Callback();
    }
    action.ClearAction();
    return EFI_SUCCESS;
}
