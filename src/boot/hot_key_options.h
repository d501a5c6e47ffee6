// The `Key####` variables: keys that boot an option straight from the power-on screen.
#pragma once

#include "protocols/extended_key_input.h"
#include "uefi/result.h"

#include <optional>

struct HotKeyOption {
    // All the variable's keys, ORed together.
    EFI_INPUT_KEY Key;
    UINT32 ShiftState;
    UINT16 BootOption;
    UINT32 BootOptionCrc;
};

Result<HotKeyOption> ParseKeyOption(Bytes value);

// Announces that hot keys are supported, and reads them anew.
void EnumerateHotKeyOptions();
void ClearHotKeyOptions();
// Passes over a key whose boot option is missing, or has changed since the key was made.
void AddHotKeyOption(StringView variableName);

// The number of the option that the key boots.
std::optional<UINT16> MatchHotKeyOption(const KeyRecord& key);
