// The keys that work on every advanced page.
#pragma once

#include "widgets/key_binding.h"

#include <span>

struct HotKeyRow {
    KeyCombination Key;
    void (*Handler)();
    // A row whose predicate says no is passed over, as if its key were not a hot key.
    bool (*IsAllowed)() = nullptr;

    bool IsAllowedNow() const { return IsAllowed == nullptr || IsAllowed(); }
};

// F9 loads no defaults from now until the next boot.
void LockLoadDefaultsKey();

bool IsHotKey(const KeyRecord& key);
// Runs the handler of every row of that key. False if there is none.
bool RunHotKey(const ActionRecord& action);

// The handlers that easy mode shares.
void HandleEscapeExit();
void OnKeySaveAndReset();

// These do nothing on page 0.
void OnKeyDiscard();
void OnKeyLoadDefaults();
void OnKeyHelp();
