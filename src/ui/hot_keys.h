// The keys that work on every advanced page.
#pragma once

#include "widgets/key_binding.h"

#include <span>

struct HotKeyRow {
    KeyCombination Key;
    void (*Handler)();
};

// A row may be changed before setup starts; scan code 255 matches no key.
std::span<HotKeyRow> HotKeyTable();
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
