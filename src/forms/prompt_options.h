// The instructions to an edit control that a question's English prompt may begin with.
#pragma once

#include "uefi/types.h"

#include <optional>

struct ControlRecord;

struct PromptOptions {
    // 'a': the standard default is shown, and typed, as "Auto".
    bool AutoAllowed = false;
    // 'f': the digits after the decimal point.
    UINT8 Decimals = 0;
    // 'w': values from this one up are shown in the warning colour.
    std::optional<UINT32> WarnThreshold;
    // 's': the text is a secret.
    bool Masked = false;
};

PromptOptions ReadPromptOptions(const ControlRecord& control);
