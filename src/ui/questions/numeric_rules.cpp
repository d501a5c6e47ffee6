#include "ui/questions/numeric_rules.h"

#include "forms/ifr_accessors.h"
#include "uefi/text.h"

namespace {

constexpr UINT64 SIGN_BIT = UINT64{1} << 63;
constexpr UINT8 DISPLAY_MASK = 0x30;
constexpr UINT8 DISPLAY_SIGNED = 0x00;
constexpr UINT8 DISPLAY_HEXADECIMAL = 0x20;
// Room for the word "Auto" in any language.
constexpr UINTN AUTO_MAX_LENGTH = 11;

String DigitsOf(UINT64 number, UINT8 base, UINTN atLeast) {
    String digits;
    for (; number != 0 || digits.size() < atLeast; number /= base) {
        digits.insert(digits.begin(), u"0123456789abcdef"[number % base]);
    }
    return digits;
}

} // namespace

NumericRules::NumericRules(IfrOpcode numeric, const PromptOptions& options)
    : Options{options}, Width{std::max(GetQuestionWidth(numeric), 1U)} {
    const UINT8 display = numeric.Get(IFR_KIND_FLAGS) & DISPLAY_MASK;
    Signed = display == DISPLAY_SIGNED;
    Base = display == DISPLAY_HEXADECIMAL && Options.Decimals == 0 ? 16 : 10;
    Minimum = Extend(GetQuestionMinimum(numeric));
    Maximum = Extend(GetQuestionMaximum(numeric));
    if (Signed && Rank(Minimum) > Rank(Maximum) && GetQuestionMinimum(numeric) <= GetQuestionMaximum(numeric)) {
        // No signed value lies between 0 and 0xFF: such a form has merely left its display bits at zero.
        Signed = false;
        Minimum = GetQuestionMinimum(numeric);
        Maximum = GetQuestionMaximum(numeric);
    }
    Step = numeric.NumberAt(IFR_NUMERIC_LIMITS + 2 * Width, Width);
}

UINT64 NumericRules::Extend(UINT64 stored) const {
    const UINT32 spareBits = 64 - 8 * Width;
    return Signed ? static_cast<UINT64>(static_cast<INT64>(stored << spareBits) >> spareBits) : stored;
}

UINT64 NumericRules::Rank(UINT64 value) const {
    return Signed ? value ^ SIGN_BIT : value;
}

UINT64 NumericRules::Limit(UINT64 value) const {
    if (Rank(value) < Rank(Minimum)) {
        return Minimum;
    }
    return Rank(value) > Rank(Maximum) ? Maximum : value;
}

UINT64 NumericRules::SnapToStep(UINT64 value) const {
    return Step > 1 ? value - (value - Minimum) % Step : value;
}

std::optional<UINT64> NumericRules::NumericStepValue(UINT64 value, bool increase) const {
    const UINT64 room = increase ? Maximum - value : value - Minimum;
    if (!IsInRange(value) || room < Step) {
        return {};
    }
    return increase ? value + Step : value - Step;
}

bool NumericRules::NeedsWarning(UINT64 value) const {
    if (!Options.WarnThreshold) {
        return false;
    }
    const UINT32 threshold = *Options.WarnThreshold;
    return Signed ? static_cast<INT64>(value) >= static_cast<INT32>(threshold) : value >= threshold;
}

UINTN NumericRules::MaxLength() const {
    UINTN length = (Width > 1 ? 3 * Width : 4) + (Signed ? 1 : 0);
    if (Options.AutoAllowed) {
        length = std::max(length, AUTO_MAX_LENGTH);
    }
    length += Options.Decimals != 0 ? 1 : 0;
    // Many decimals bring leading zeros.
    return std::max({length, FormatNumericValue(Minimum).size() + 1, FormatNumericValue(Maximum).size() + 1});
}

bool NumericRules::IsDigitOfBase(CHAR16 character) const {
    return HexDigitValue(character).value_or(Base) < Base;
}

String NumericRules::FormatNumericValue(UINT64 value) const {
    const bool negative = Signed && (value & SIGN_BIT) != 0;
    String text = DigitsOf(negative ? -value : value, Base, Options.Decimals + 1);
    if (Options.Decimals != 0) {
        text.insert(text.size() - Options.Decimals, 1, u'.');
    }
    return negative ? u'-' + text : text;
}

std::optional<UINT64> NumericRules::ParseMagnitude(StringView text) const {
    const auto takeDigits = [&] {
        const auto end = std::ranges::find_if_not(text, [&](CHAR16 character) { return IsDigitOfBase(character); });
        const String digits{text.begin(), end};
        text.remove_prefix(digits.size());
        return digits;
    };
    const String whole = takeDigits();
    String fraction;
    if (text.starts_with(u'.')) {
        text.remove_prefix(1);
        fraction = takeDigits();
    }
    fraction.resize(Options.Decimals, u'0');

    UINT64 number = 0;
    for (const CHAR16 digit : whole + fraction) {
        if (__builtin_mul_overflow(number, Base, &number) ||
            __builtin_add_overflow(number, HexDigitValue(digit).value_or(0), &number)) {
            return {};
        }
    }
    return number;
}

TypedNumber NumericRules::NumericTextToValue(StringView text) const {
    const bool negative = Signed && text.starts_with(u'-');
    if (text.empty() || (negative && text.find(u'-', 1) != StringView::npos)) {
        return {Minimum, false, Minimum};
    }
    const auto magnitude = ParseMagnitude(text.substr(negative || text.starts_with(u'+') ? 1 : 0));
    if (!magnitude || (Signed && *magnitude > (negative ? SIGN_BIT : SIGN_BIT - 1))) {
        const UINT64 limit = negative ? Minimum : Maximum;
        return {limit, true, limit};
    }
    const UINT64 value = negative ? -*magnitude : *magnitude;
    return {Limit(value), !IsInRange(value), value};
}
