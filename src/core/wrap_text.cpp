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

StringView TakeLine(StringView& segment, UINTN width) {
    const UINTN fitting = std::max<UINTN>(CharsFittingColumns(segment, width), 1);
    if (fitting >= segment.size()) {
        return std::exchange(segment, {});
    }
    const UINTN blank = segment.rfind(u' ', fitting);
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
            const StringView line = TakeLine(segment, width);
            lines.emplace_back(ParseColorEscape(line) ? StringView{} : carriedColor).append(line);
            if (const StringView color = GetLastColorEscape(line); !color.empty()) {
                carriedColor = color;
            }
        } while (!segment.empty());
    }
    return lines;
}
