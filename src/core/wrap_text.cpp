#include "core/wrap_text.h"

#include "core/escapes.h"
#include "core/text_width.h"

#include <algorithm>

namespace {

// Removes the text before the first line break, and that too.
StringView TakeSegment(StringView& text) {
    const StringView segment = text.substr(0, text.find_first_of(u"\r\n"));
    text.remove_prefix(segment.size());
    text.remove_prefix(text.starts_with(u"\r\n") ? 2 : std::min<UINTN>(text.size(), 1));
    return segment;
}

// With an overhang of 1, a blank just behind the last character that fits can end the line too.
StringView TakeLine(StringView& segment, UINTN width, UINTN overhang) {
    const UINTN fitting = std::max<UINTN>(CharsFittingColumns(segment, width), 1);
    if (fitting >= segment.size()) {
        return std::exchange(segment, {});
    }
    const UINTN blank = segment.rfind(u' ', fitting - 1 + overhang);
    const bool atBlank = blank != StringView::npos && blank != 0;
    const StringView line = segment.substr(0, atBlank ? blank : fitting);
    segment.remove_prefix(line.size() + (atBlank ? 1 : 0));
    return line;
}

} // namespace

std::vector<String> WrapText(StringView text, UINTN width) {
    std::vector<String> lines;
    StringView carriedColor;
    while (!text.empty()) {
        StringView segment = TakeSegment(text);
        do {
            const StringView line = TakeLine(segment, width, /*overhang=*/1);
            lines.emplace_back(ParseColorEscape(line) ? StringView{} : carriedColor).append(line);
            if (const StringView color = GetLastColorEscape(line); !color.empty()) {
                carriedColor = color;
            }
        } while (!segment.empty());
    }
    return lines;
}

std::vector<String> WrapTextToWidth(StringView text, UINTN width, UINTN indent) {
    String plain{text};
    std::erase(plain, u'\r');
    std::vector<String> lines;
    for (StringView rest = plain; !rest.empty();) {
        StringView segment = TakeSegment(rest);
        bool brokenAtBlank = false;
        do {
            const UINTN before = segment.size();
            const StringView line = TakeLine(segment, width, /*overhang=*/0);
            lines.emplace_back(brokenAtBlank ? indent : 0, u' ').append(line);
            brokenAtBlank = line.size() + segment.size() < before;
        } while (!segment.empty());
    }
    return lines;
}
