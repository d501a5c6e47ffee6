#include "core/escapes.h"

#include "uefi/standard_protocols/text_output.h"
#include "uefi/text.h"

namespace {

constexpr UINTN MAX_COLOR_ESCAPE_LENGTH = 11;
constexpr UINT8 ANSI_FOREGROUND_BASE = 30;
constexpr UINT8 ANSI_BACKGROUND_BASE = 40;
constexpr UINT8 ANSI_COLORS[] = {EFI_BLACK, EFI_RED,     EFI_GREEN, EFI_BROWN,
                                 EFI_BLUE,  EFI_MAGENTA, EFI_CYAN,  EFI_LIGHTGRAY};

UINT8 ColorOf(UINT8 code, UINT8 base) {
    const UINTN index = static_cast<UINT8>(code - base);
    return index < std::size(ANSI_COLORS) ? ANSI_COLORS[index] : EFI_BLACK;
}

std::optional<UINT8> ColorField(StringView field) {
    return field.empty() ? std::nullopt : std::optional{static_cast<UINT8>(StrToNumber(field, 10))};
}

// Removes the text before the first ';', and that too.
StringView TakeField(StringView& fields) {
    const StringView field = fields.substr(0, fields.find(u';'));
    fields.remove_prefix(std::min(field.size() + 1, fields.size()));
    return field;
}

} // namespace

UINT8 ColorEscape::ApplyTo(UINT8 base) const {
    UINT8 attribute = base;
    if (Background) {
        attribute = TextAttribute(attribute & 0x0F, ColorOf(*Background, ANSI_BACKGROUND_BASE));
    }
    if (Foreground) {
        attribute = (attribute & 0xF0) | ColorOf(*Foreground, ANSI_FOREGROUND_BASE);
    }
    if (Bright) {
        attribute = (attribute & ~EFI_BRIGHT) | (*Bright * EFI_BRIGHT);
    }
    return attribute;
}

std::optional<ColorEscape> ParseColorEscape(StringView text) {
    if (!text.starts_with(u"\x1B[")) {
        return std::nullopt;
    }
    const UINTN end = text.substr(0, MAX_COLOR_ESCAPE_LENGTH).find(u'm');
    if (end == StringView::npos) {
        return std::nullopt;
    }
    ColorEscape escape{.Length = end + 1};
    StringView fields = text.substr(2, end - 2);
    if (fields.contains(u';')) {
        escape.Bright = ColorField(TakeField(fields));
    }
    if (fields.contains(u';')) {
        escape.Foreground = ColorField(TakeField(fields));
    }
    escape.Background = ColorField(fields.substr(fields.rfind(u';') + 1));
    return escape;
}

std::optional<ControlEscape> ParseControlEscape(StringView text) {
    if (!text.starts_with(u"\x1B{")) {
        return std::nullopt;
    }
    StringView body = text.substr(2, text.substr(2).find(u'#'));
    ControlEscape escape{.Length = std::min(body.size() + 3, text.size())};
    if (!body.empty()) {
        escape.Code = body.front();
        body.remove_prefix(1);
    }
    while (!body.empty() && escape.Fields.size() < ControlEscape::MAX_FIELDS) {
        escape.Fields.push_back(StrToNumber(TakeField(body), 10));
    }
    return escape;
}

UINTN EscapeLength(StringView text) {
    if (!text.starts_with(ESCAPE)) {
        return 0;
    }
    if (const auto color = ParseColorEscape(text)) {
        return color->Length;
    }
    const auto control = ParseControlEscape(text);
    return control ? control->Length : 0;
}

String StripEscapes(StringView text) {
    String plain;
    while (!text.empty()) {
        const UINTN length = EscapeLength(text);
        if (length == 0) {
            plain += text.front();
        }
        text.remove_prefix(std::max<UINTN>(length, 1));
    }
    return plain;
}

StringView GetLastColorEscape(StringView text) {
    StringView last;
    for (; !text.empty(); text.remove_prefix(1)) {
        if (const auto escape = ParseColorEscape(text)) {
            last = text.substr(0, escape->Length);
        }
    }
    return last;
}
