// An invisible object that turns one key into a call.
#pragma once

#include "widgets/object.h"

#include <functional>

struct KeyCombination {
    UINT16 ScanCode = 0;
    CHAR16 UnicodeChar = 0;
    // Both sides of a modifier stand for either of them.
    UINT32 ShiftState = 0;

    bool Matches(const KeyRecord& key) const;
};

class KeyBinding : public Object {
public:
    KeyBinding(KeyCombination key, std::function<void()> callback) : Key{key}, Callback{std::move(callback)} {}

    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    KeyCombination Key;
    std::function<void()> Callback;
};
