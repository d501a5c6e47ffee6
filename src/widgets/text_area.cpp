#include "widgets/text_area.h"

#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "forms/ifr_accessors.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_metrics.h"

namespace {

constexpr Color PLAIN_COLOR = 0xFFFFFF;
constexpr Color ACTIVE_COLOR = 0xC80305;
constexpr Color GRAYED_COLOR = 0x828282;

constexpr StringView SEPARATOR_TEXT = u"STR_LINE";
constexpr int PICTURE_TOP = 19;
// A text may start with a tag for other readers: the prefix, a GUID and one separator.
constexpr StringView TAG_PREFIX = u"TVKGUID:";
constexpr UINTN TAG_LENGTH = 45;

// A list such as that of the keys is lined up with blanks, as if all characters were equally wide. If every line is
// like that, this is the index at which the second column starts; else 0.
UINTN SecondColumnOf(std::span<const String> lines) {
    const auto afterGap = [](StringView line) { return line.find_first_not_of(u' ', line.find(u"  ", 1)); };
    const UINTN column = lines.size() > 1 ? afterGap(lines.front()) : StringView::npos;
    const auto agrees = [&](StringView line) { return afterGap(line) == column && !HasTextCodes(line); };
    return column != StringView::npos && std::ranges::all_of(lines, agrees) ? column : 0;
}

// What the widest entry of the first column takes with its blanks.
int FirstColumnWidth(std::span<const String> lines, UINTN secondColumn, FontSize font) {
    int width = 0;
    for (const StringView line : lines) {
        width = std::max(width, GlyphOffset(line, font, secondColumn));
    }
    return width;
}

} // namespace

TextArea::TextArea() : Font{CurrentLayout().Font} {}

String TextArea::CurrentText() const {
    String text = ControlInfo.Opcode ? HiiText(ControlInfo.HiiHandle, GetTitleStringId(ControlInfo.Opcode)) : FixedText;
    if (text.starts_with(TAG_PREFIX)) {
        text.erase(0, TAG_LENGTH);
    }
    return text;
}

bool TextArea::IsHeading() const {
    return HoldingFrame == FrameType::Main && ControlInfo.Opcode && ControlInfo.Opcode.Op() == IfrOp::Subtitle;
}

int TextArea::GetHeight(int width) const {
    return CountWrappedLines(CurrentText(), Font, width) * Font.LinePitch();
}

void TextArea::SetDimensions(Size size) {
    if (IsHeading()) {
        const int lines = std::max(CountWrappedLines(CurrentText(), Font, size.Width), 1);
        size.Height = (size.Height + CurrentLayout().Item.TopMargin) * lines;
    }
    Control::SetDimensions(size);
    WrappedText.clear();
}

Color TextArea::CurrentColor(bool grayedOut) const {
    if (HasKeyboard || PointerOver) {
        return TextColor.value_or(ACTIVE_COLOR);
    }
    return TextColor.value_or(grayedOut ? GRAYED_COLOR : PLAIN_COLOR);
}

EFI_STATUS TextArea::Draw() {
    const ConditionResult condition = ControlInfo.Opcode ? GetControlCondition(ControlInfo) : COND_VISIBLE;
    if (condition != COND_VISIBLE && condition != COND_GRAYED_OUT) {
        return EFI_UNSUPPORTED;
    }
    const String text = CurrentText();
    if (!IsHeading()) {
        Wrap(text);
    }
    if (text.empty()) {
        return EFI_NOT_FOUND;
    }
    if (text == SEPARATOR_TEXT) {
        return CreateSeparatorLayer(Bounds());
    }
    if (const EFI_STATUS status = CreateFfsImageLayer(Bounds().Origin() + Point{0, PICTURE_TOP}, text);
        status != EFI_UNSUPPORTED) {
        return status;
    }
    const Color color = CurrentColor(condition == COND_GRAYED_OUT);
    if (!IsHeading()) {
        return DrawWrapped(text, color);
    }
    DrawFormattedText(Bounds(), text, {Font, TEXT_LEFT | TEXT_WRAP | TEXT_ELLIPSIS, color});
    return EFI_SUCCESS;
}

// A new text is read from its start.
void TextArea::Wrap(StringView text) {
    if (text == WrappedText) {
        return;
    }
    WrappedText = text;
    const int capacity = std::max(Bounds().Height / Font.LinePitch(), 1);
    Lines = WordWrap(text, Font, Bounds().Width);
    Bar = std::cmp_greater(Lines.size(), capacity) ? TryMake<ScrollBar>().value_or(nullptr) : nullptr;
    if (Bar) {
        const int barWidth = CurrentLayout().ScrollBarWidth;
        Lines = WordWrap(text, Font, Bounds().Width - barWidth);
        Bar->SetArea({Bounds().Right() - barWidth, Bounds().Y, barWidth, Bounds().Height});
        Bar->SetCallback([this](ScrollBarEvent event) { View.Follow(*Bar, event); });
    }
    View = {capacity, static_cast<int>(Lines.size())};
    PointerOver = false;
}

EFI_STATUS TextArea::DrawWrapped(StringView text, Color color) {
    const TextStyle style{Font, TEXT_LEFT | TEXT_WRAP | (HoldingFrame == FrameType::Help ? TEXT_TOP : 0), color};
    const UINTN column = SecondColumnOf(Lines);
    if (!Bar && column == 0) {
        DrawFormattedText(Bounds(), text, style);
        return EFI_SUCCESS;
    }
    const int indent = FirstColumnWidth(Lines, column, Font);
    const TextStyle lineStyle{Font, TEXT_LEFT | TEXT_ELLIPSIS, color};
    for (int row = 0; row < View.VisibleCount(); ++row) {
        const StringView line = Lines[View.TopLine() + row];
        const Rect area{Bounds().X, Bounds().Y + row * Font.LinePitch(), Bounds().Width, Font.LinePitch()};
        DrawFormattedText(area, line.substr(0, column), lineStyle);
        DrawFormattedText({area.X + indent, area.Y, area.Width - indent, area.Height}, line.substr(column), lineStyle);
    }
    return Bar ? View.DrawBar(*Bar) : EFI_SUCCESS;
}

EFI_STATUS TextArea::ScrollKey(const ActionRecord& action) {
    if (!Bar) {
        return NOT_HANDLED;
    }
    if (const ActionCode code = action.Code(); code == ACTION_UP || code == ACTION_DOWN) {
        View.ScrollBy(code == ACTION_UP ? -1 : 1);
    }
    return EFI_SUCCESS;
}

EFI_STATUS TextArea::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return CountDownToRefresh() ? EFI_SUCCESS : NOT_HANDLED;
    }
    return action.IsPointer() && Bar ? HandlePointer(action) : NOT_HANDLED;
}

EFI_STATUS TextArea::HandlePointer(ActionRecord& action) {
    const bool inside = action.IsPointerIn(Bounds());
    if (!inside && !Bar->IsDragging() && !PointerOver) {
        return NOT_HANDLED;
    }
    Ignore(Bar->HandleAction(action));
    PointerOver = inside || Bar->IsDragging();
    return EFI_SUCCESS;
}
