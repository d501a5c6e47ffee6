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
    if (!Bar) {
        DrawFormattedText(Bounds(), text, style);
        return EFI_SUCCESS;
    }
    Rect area{Bounds().X, Bounds().Y, Bounds().Width, Font.LinePitch()};
    for (int line = View.TopLine(); line <= View.BottomLine(); ++line) {
        DrawFormattedText(area, Lines[line], style);
        area.Y += area.Height;
    }
    return View.DrawBar(*Bar);
}

EFI_STATUS TextArea::ScrollKey(const ActionRecord& action) {
    if (!Bar) {
        return EFI_UNSUPPORTED;
    }
    if (const ActionCode code = action.Code(); code == ACTION_UP || code == ACTION_DOWN) {
        View.ScrollBy(code == ACTION_UP ? -1 : 1);
    }
    return EFI_SUCCESS;
}

EFI_STATUS TextArea::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return CountDownToRefresh() ? EFI_SUCCESS : EFI_UNSUPPORTED;
    }
    return action.IsPointer() && Bar ? HandlePointer(action) : EFI_UNSUPPORTED;
}

EFI_STATUS TextArea::HandlePointer(ActionRecord& action) {
    const bool inside = action.IsPointerIn(Bounds());
    if (!inside && !Bar->IsDragging() && !PointerOver) {
        return EFI_UNSUPPORTED;
    }
    Ignore(Bar->HandleAction(action));
    PointerOver = inside || Bar->IsDragging();
    return EFI_SUCCESS;
}
