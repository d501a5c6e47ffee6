// The arithmetic and the texts of a numeric question. Values are 64 bits wide here, signed ones extended by their sign.
#pragma once

#include "forms/form_package.h"
#include "forms/prompt_options.h"

struct TypedNumber {
    UINT64 Value = 0;
    // What was typed lay outside the range, and `Value` is the nearer limit.
    bool Adjusted = false;
    // Before the limits: what the warning colour of a number being typed follows.
    UINT64 AsTyped = Value;
};

class NumericRules {
public:
    NumericRules() = default;
    NumericRules(IfrOpcode numeric, const PromptOptions& options);

    // A value as its variable holds it.
    UINT64 Extend(UINT64 stored) const;
    bool IsSigned() const { return Signed; }
    bool HasStep() const { return Step != 0; }
    bool IsInRange(UINT64 value) const { return Limit(value) == value; }
    UINT64 Limit(UINT64 value) const;
    // Down to the nearest value that steps from the minimum reach.
    UINT64 SnapToStep(UINT64 value) const;
    // Nothing for a step that would pass a limit.
    std::optional<UINT64> NumericStepValue(UINT64 value, bool increase) const;
    bool NeedsWarning(UINT64 value) const;

    // Of a field for this question, with its closing NUL.
    UINTN MaxLength() const;
    bool IsDigitOfBase(CHAR16 character) const;
    String FormatNumericValue(UINT64 value) const;
    // An empty text is the minimum.
    TypedNumber NumericTextToValue(StringView text) const;

    PromptOptions Options;

private:
    // Compares as unsigned in the order of the values.
    UINT64 Rank(UINT64 value) const;
    // Nothing if it takes more than 64 bits.
    std::optional<UINT64> ParseMagnitude(StringView text) const;

    UINT32 Width = 1;
    UINT8 Base = 10;
    bool Signed = false;
    UINT64 Minimum = 0;
    UINT64 Maximum = 0;
    UINT64 Step = 0;
};
