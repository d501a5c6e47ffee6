#include "graphics/text_metrics.h"

#include "graphics/fonts.h"

namespace {

// From here on, scripts are written without blanks between words.
constexpr CHAR16 FIRST_EAST_ASIAN_CHARACTER = 0x3001;
// "..." takes the place of this many of the characters that would fit.
constexpr UINTN ELLIPSIS_ROOM = 4;

// Takes from the start of a paragraph what goes on one line; at least one character, if there is any.
StringView TakeLine(StringView& rest, FontSize font, int maxWidth) {
    const UINTN fitting = FitCharCount(rest, font, maxWidth);
    if (fitting == rest.size()) {
        return std::exchange(rest, {});
    }
    if (fitting > 0 && rest[fitting - 1] < FIRST_EAST_ASIAN_CHARACTER) {
        const UINTN blank = rest.rfind(u' ', fitting - 1);
        if (blank != StringView::npos && blank > 0) {
            return std::exchange(rest, rest.substr(blank + 1)).substr(0, blank);
        }
    }
    const UINTN cut = std::max<UINTN>(fitting, 2) - 1;
    return std::exchange(rest, rest.substr(cut)).substr(0, cut);
}

// The position after the `count` next LFs, or the end of the text.
UINTN SkipLines(StringView text, UINTN position, UINTN count) {
    for (; count > 0 && position < text.size(); --count) {
        position = std::min(text.find(u'\n', position), text.size() - 1) + 1;
    }
    return position;
}

} // namespace

int StringPixelWidth(StringView text, FontSize font) {
    int width = 0;
    for (const CHAR16 character : text) {
        width += LoadRenderedGlyph(character, font).Advance;
    }
    return width;
}

Size MeasureText(StringView text, FontSize font) {
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const CHAR16 character : text) {
        const Glyph& glyph = LoadRenderedGlyph(character, font);
        width += glyph.Advance;
        ascent = std::max<int>(ascent, glyph.Top);
        descent = std::max(descent, glyph.Height - glyph.Top);
    }
    return {width, ascent + descent};
}

UINTN FitCharCount(StringView text, FontSize font, int maxWidth) {
    int right = 0;
    for (UINTN index = 0; index < text.size(); ++index) {
        right += LoadRenderedGlyph(text[index], font).Advance;
        if (right > maxWidth) {
            return index;
        }
    }
    return text.size();
}

int GlyphOffset(StringView text, FontSize font, UINTN index) {
    return StringPixelWidth(text.substr(0, index), font);
}

UINTN CaretIndexFromX(StringView text, FontSize font, int x) {
    const UINTN index = FitCharCount(text, font, x);
    if (index == text.size()) {
        return index;
    }
    const int middle = GlyphOffset(text, font, index) + LoadRenderedGlyph(text[index], font).Advance / 2;
    return x <= middle ? index : index + 1;
}

String CutWithEllipsis(StringView text, FontSize font, int maxWidth) {
    const UINTN fitting = FitCharCount(text, font, maxWidth);
    if (fitting == text.size()) {
        return String{text};
    }
    return String{text.substr(0, fitting - std::min(fitting, ELLIPSIS_ROOM))} + u"...";
}

std::vector<String> WordWrap(StringView text, FontSize font, int maxWidth) {
    String plain{text};
    std::erase(plain, u'\r');
    std::vector<String> lines;
    for (UINTN start = 0; start < plain.size();) {
        const UINTN end = std::min(plain.find(u'\n', start), plain.size());
        StringView paragraph = StringView{plain}.substr(start, end - start);
        do {
            lines.emplace_back(TakeLine(paragraph, font, maxWidth));
        } while (!paragraph.empty());
        start = end + 1;
    }
    return lines;
}

int CountWrappedLines(StringView text, FontSize font, int maxWidth) {
    return static_cast<int>(WordWrap(text, font, maxWidth).size());
}

int CountMultiStringLines(std::span<const String> lines) {
    const auto isEmpty = [lines](UINTN index) { return index >= lines.size() || lines[index].empty(); };
    int count = 0;
    while (!isEmpty(count) || !isEmpty(count + 1)) {
        ++count;
    }
    return count;
}

String CopyTextLines(StringView text, UINTN first, UINTN last) {
    const UINTN start = SkipLines(text, 0, first);
    const UINTN end = last < first ? start : SkipLines(text, SkipLines(text, start, last - first), 1);
    return String{text.substr(start, end - start)};
}
