// The keys that work on every advanced page. Their handlers act on the screen that they are handed.
#pragma once

#include "widgets/key_binding.h"

class FormScreen;

struct HotKeyRow {
    KeyCombination Key;
    void (*Handler)(FormScreen& screen);
    // A row whose predicate says no is passed over, as if its key were not a hot key.
    bool (*IsAllowed)() = nullptr;

    bool IsAllowedNow() const { return IsAllowed == nullptr || IsAllowed(); }
};

// F9 loads no defaults from now until the next boot.
void LockLoadDefaultsKey();
// False once that is so. Easy mode's F9 and its button for the defaults ask it too.
bool IsLoadDefaultsKeyAllowed();

bool IsHotKey(const KeyRecord& key);
// Runs the handler of every row of that key. False if there is none.
bool RunHotKey(const ActionRecord& action, FormScreen& screen);

// The handlers that easy mode shares.
void HandleEscapeExit(FormScreen& screen);
void OnKeySaveAndReset(FormScreen& screen);

// These do nothing on page 0.
void OnKeyDiscard(FormScreen& screen);
void OnKeyLoadDefaults(FormScreen& screen);
void OnKeyHelp(FormScreen& screen);
