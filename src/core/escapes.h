// The sequences that a text may carry besides its characters:
//
//   ESC [ bright ; foreground ; background m     colours, by their ANSI numbers
//   ESC { code field ; field ... #               an instruction to an edit control
#pragma once

#include "uefi/standard_protocols/hii_package.h"

#include <optional>
#include <vector>

constexpr CHAR16 ESCAPE = 0x1B;

struct ColorEscape {
    UINTN Length = 0; // with the 'm'
    std::optional<UINT8> Bright;
    std::optional<UINT8> Foreground;
    std::optional<UINT8> Background;

    // The text attribute that it makes of `base`.
    UINT8 ApplyTo(UINT8 base) const;
};

struct ControlEscape {
    static constexpr UINTN MAX_FIELDS = 8;

    UINTN Length = 0; // with the '#'; all the rest of the text when that is missing
    CHAR16 Code = 0;
    std::vector<UINT32> Fields; // the first MAX_FIELDS
};

// Nothing when `text` does not start with such a sequence.
std::optional<ColorEscape> ParseColorEscape(StringView text);
std::optional<ControlEscape> ParseControlEscape(StringView text);
// The length of the sequence of either kind that `text` starts with, or 0.
UINTN EscapeLength(StringView text);

String StripEscapes(StringView text);
// Empty when there is none.
StringView GetLastColorEscape(StringView text);

constexpr bool IsWidthMarker(CHAR16 character) {
    return character == NARROW_CHAR || character == WIDE_CHAR;
}
