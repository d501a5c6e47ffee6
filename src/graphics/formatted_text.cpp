#include "graphics/formatted_text.h"

#include "core/escapes.h"
#include "graphics/console_colors.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"

namespace {

constexpr CHAR16 POSITION_CODE = u'p';
constexpr Color POSITIONED_SEGMENT_BACK = 0x3C3C3C;
constexpr Color PROMPT_COLOR = 0xF5F5F5;
constexpr Color GREYED_PROMPT_COLOR = 0x646464;

// The console colour, without its intensity, of an ANSI foreground code. An unknown code is black.
UINTN ConsoleIndexOf(UINT8 ansiCode) {
    constexpr UINT8 FOREGROUND_CODES[] = {30, 34, 32, 36, 31, 35, 33, 37};
    return (std::ranges::find(FOREGROUND_CODES, ansiCode) - FOREGROUND_CODES) % std::size(FOREGROUND_CODES);
}

// A colour code that follows text only ends that text's colour. One at the start, or behind another code, selects one.
class SegmentSplitter {
public:
    SegmentSplitter(FontSize font, Color startColor)
        : Font{font}, StartColor{startColor}, Pending{.TextColor = startColor} {}

    std::vector<TextSegment> Split(StringView text) && {
        while (!text.empty()) {
            text.remove_prefix(Consume(text));
        }
        EndRun();
        return std::move(Segments);
    }

private:
    UINTN Consume(StringView text) {
        if (const auto colors = ParseColorEscape(text)) {
            Apply(*colors);
            return colors->Length;
        }
        if (const auto control = ParseControlEscape(text)) {
            Apply(*control);
            return control->Length;
        }
        if (!IsWidthMarker(text.front())) {
            Pending.Text += text.front();
        }
        return 1;
    }

    void Apply(const ColorEscape& escape) {
        Intensity = escape.Bright.value_or(Intensity);
        HeldCode = escape.Foreground ? escape.Foreground : HeldCode;
        EndRun();
        Pending.TextColor = HeldCode ? LegibleConsoleColor(ConsoleIndexOf(*HeldCode) | Intensity * 8) : StartColor;
    }

    void Apply(const ControlEscape& escape) {
        EndRun();
        if (escape.Code == POSITION_CODE && !escape.Fields.empty()) {
            Pending.X = static_cast<UINT16>(escape.Fields.front()) * Font.Width / CurrentLayout().PositionColumnWidth;
        }
    }

    void EndRun() {
        if (!Pending.Text.empty()) {
            Segments.push_back(std::exchange(Pending, {.TextColor = Pending.TextColor}));
            HeldCode.reset();
        }
    }

    FontSize Font;
    Color StartColor;
    TextSegment Pending;
    UINT8 Intensity = 0;
    std::optional<UINT8> HeldCode;
    std::vector<TextSegment> Segments;
};

TextStyle StyleOf(const TextSegment& segment, TextStyle style) {
    style.Text = segment.TextColor;
    if (segment.X && (style.Flags & TEXT_SEGMENT_CENTER) != 0) {
        style.Flags = (style.Flags & ~TEXT_LEFT) | TEXT_CENTER;
        style.Back = ColorsDiffer(style.Back, TransparentKey) ? style.Back : POSITIONED_SEGMENT_BACK;
    }
    return style;
}

// Each segment gets the room from its start to the end of the line; without a width, as much as it needs.
void DrawTextSegments(Rect line, std::span<const TextSegment> segments, const TextStyle& style) {
    int x = line.X;
    for (const TextSegment& segment : segments) {
        x = segment.X.value_or(x);
        const int room = line.Width != 0 ? line.Right() - x : 0;
        if (line.Width != 0 && room <= 0) {
            continue;
        }
        const bool cuts = room != 0 && (style.Flags & TEXT_ELLIPSIS) != 0;
        const String text = cuts ? CutWithEllipsis(segment.Text, style.Font, room) : segment.Text;
        Ignore(CreateTextLayer({x, line.Y, room, line.Height}, text, StyleOf(segment, style)));
        x += StringPixelWidth(text, style.Font);
    }
}

// A text that is cut with dots is not wrapped, but each of its lines still gets a row.
std::vector<String> LinesOf(StringView text, int width, const TextStyle& style) {
    const bool wraps = width != 0 && (style.Flags & TEXT_ELLIPSIS) == 0;
    return WordWrap(text, style.Font, wraps ? width : std::numeric_limits<int>::max() / 2);
}

} // namespace

bool HasTextCodes(StringView text) {
    for (UINTN at = text.find(ESCAPE); at != StringView::npos; at = text.find(ESCAPE, at + 1)) {
        if (EscapeLength(text.substr(at)) != 0) {
            return true;
        }
    }
    return false;
}

std::vector<TextSegment> SplitColouredText(StringView text, FontSize font, Color startColor) {
    return SegmentSplitter{font, startColor}.Split(text);
}

String JoinTextSegments(StringView text) {
    String joined;
    for (const TextSegment& segment : SplitColouredText(text, {}, 0)) {
        joined += segment.Text;
    }
    return joined;
}

String TrimmedFirstTextSegment(StringView text) {
    if (!HasTextCodes(text)) {
        return String{text};
    }
    const std::vector<TextSegment> segments = SplitColouredText(text, {}, 0);
    const StringView first = segments.empty() ? StringView{} : segments.front().Text;
    return String{first.substr(0, first.find_last_not_of(u' ') + 1)};
}

String WithoutPaddingBeforeColon(StringView text) {
    const UINTN last = text.find_last_not_of(u' ');
    if (last == StringView::npos || last == 0 || text[last] != u':') {
        return String{text};
    }
    const UINTN labelEnd = text.find_last_not_of(u' ', last - 1) + 1;
    if (labelEnd == 0) {
        return String{text};
    }
    return String{text.substr(0, labelEnd)} + String{text.substr(last)};
}

void DrawFormattedText(Rect area, StringView text, const TextStyle& style) {
    if (!HasTextCodes(text)) {
        Ignore(CreateEllipsisTextLayer(area, text, style));
        return;
    }
    Rect lineArea{area.X, area.Y, area.Width, CurrentLayout().LineHeight};
    for (const String& line : LinesOf(text, area.Width, style)) {
        DrawTextSegments(lineArea, SplitColouredText(line, style.Font, style.Text), style);
        lineArea.Y += style.Font.LinePitch();
    }
}

void DrawAttributedText(Point at, StringView text, FontSize font, UINT8 attribute) {
    const UINTN foreground = attribute & 0x0F;
    const UINTN background = attribute >> 4;
    const Color back = foreground == background ? TransparentKey : ConsoleColor(background);
    DrawFormattedText(Rect::At(at, {}), text, {font, TEXT_LEFT, ConsoleColor(foreground), back});
}

void DrawControlText(Rect area, StringView text, FontSize font, bool highlighted, bool greyed) {
    DrawFormattedText(area, WithoutPaddingBeforeColon(text),
                      {.Font = font,
                       .Flags = TEXT_LEFT | TEXT_ELLIPSIS | TEXT_INDENT | TEXT_SEGMENT_CENTER | TEXT_BG_RECT,
                       .Text = greyed ? GREYED_PROMPT_COLOR : PROMPT_COLOR,
                       .Back = highlighted && !greyed ? HIGHLIGHT_COLOR : TransparentKey});
}
