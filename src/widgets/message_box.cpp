#include "widgets/message_box.h"

#include "core/hii_strings.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "strings/common.h"
#include "widgets/box_screen.h"
#include "widgets/modal_loop.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr Color TEXT_COLOR = 0xFFFFFF;
constexpr Color HELP_LINE_COLOR = 0xC8C8C8;
// The room that a box leaves on the screen, beyond the layout's.
constexpr int SCREEN_MARGIN = 20;
// The row height that the place of the progress bar is reckoned with at every resolution.
constexpr int PROGRESS_ROW_HEIGHT = 19;

MessageBoxType TypeOf(UINT8 type) {
    const UINT8 layout = type & 0x0F;
    return layout <= MSGBOX_TYPE_YES_NO_DEFAULT_NO ? static_cast<MessageBoxType>(layout) : MSGBOX_TYPE_OK;
}

std::span<const EFI_STRING_ID> CaptionsOf(MessageBoxType type, std::span<const EFI_STRING_ID> legend) {
    static constexpr EFI_STRING_ID OK_CANCEL[] = {STR_OK, STR_CANCEL};
    static constexpr EFI_STRING_ID YES_NO[] = {STR_YES, STR_NO};
    switch (type) {
    case MSGBOX_TYPE_OK:
        return std::span{OK_CANCEL}.first(1);
    case MSGBOX_TYPE_OK_CANCEL:
        return OK_CANCEL;
    case MSGBOX_TYPE_YES_NO:
    case MSGBOX_TYPE_YES_NO_DEFAULT_NO:
        return YES_NO;
    case MSGBOX_TYPE_CUSTOM:
        return legend;
    default:
        return {};
    }
}

// Every CR and LF ends a line; the empty lines of a run of them are no wider than nothing. A line that the text area
// draws wider than the box, as it does where a CR stands alone, is wrapped there and counted in its height.
int WidestLine(StringView text, FontSize font) {
    String lines{text};
    std::ranges::replace(lines, u'\r', u'\n');
    int widest = 0;
    for (const auto line : std::views::split(lines, u'\n')) {
        widest = std::max(widest, StringPixelWidth(StringView{line.begin(), line.end()}, font));
    }
    return widest;
}

} // namespace

MessageBox::MessageBox(DialogLook look, const MessageBoxContent& content)
    : Panel{look}, Type{TypeOf(content.Type)}, HelpLine{Type != MSGBOX_TYPE_PLAIN ? content.HelpLine : StringView{}} {
    Title = content.Title;
    Text.TextColor = TEXT_COLOR;
    Buttons.SetButtons(CaptionsOf(Type, content.Legend));
    Buttons.Select(Type == MSGBOX_TYPE_YES_NO_DEFAULT_NO ? MESSAGE_SECOND_BUTTON : MESSAGE_FIRST_BUTTON);
    SetText(content.Text);
}

void MessageBox::SetText(StringView text) {
    Text.SetText(text);
    const Size needed = FitMessageBoxSize(text);
    const Size size{std::max(needed.Width, Bounds().Width), std::max(needed.Height, Bounds().Height)};
    if (size != Bounds().Extent()) {
        Close();
        LayOut(size);
    }
}

int MessageBox::HeightAroundText() const {
    const MessageBoxMetrics& metrics = CurrentLayout().MessageBox;
    const int rows = HelpLine.empty() ? 1 : 2;
    return metrics.TextTop + rows * CurrentLayout().Font.LinePitch() + metrics.TextGap + metrics.ExtraHeight +
           (Type != MSGBOX_TYPE_NONE ? metrics.ButtonRowHeight : 0) + metrics.BottomMargin;
}

Size MessageBox::FitMessageBoxSize(StringView text) const {
    const LayoutMetrics& layout = CurrentLayout();
    const MessageBoxMetrics& metrics = layout.MessageBox;
    // The narrowest box holds two buttons.
    const int buttons = Buttons.Count() > 2 ? Buttons.Count() * (metrics.ButtonWidth + metrics.SideMargin) : 0;
    const int content = std::max({StringPixelWidth(Title, TitleFont), WidestLine(text, layout.Font),
                                  StringPixelWidth(HelpLine, layout.Font), buttons});
    const int width = std::max(std::min(layout.Panel.TitleExtraWidth + metrics.ExtraWidth + content,
                                        ScreenBounds().Width - metrics.ExtraWidth - SCREEN_MARGIN),
                               metrics.MinimumWidth);
    return LimitToScreen({width, HeightAroundText() + Text.GetHeight(width - 2 * metrics.SideMargin)});
}

void MessageBox::LayOut(Size size) {
    CenterOnScreen(size);
    const MessageBoxMetrics& metrics = CurrentLayout().MessageBox;
    const int rowHeight = CurrentLayout().Font.LinePitch();
    const Rect& box = Bounds();
    const Rect text{box.X + metrics.SideMargin, box.Y + metrics.TextTop + rowHeight, box.Width - 2 * metrics.SideMargin,
                    box.Height - HeightAroundText()};
    Text.SetArea(text);
    HelpLineArea = {text.X, text.Bottom(), text.Width, HelpLine.empty() ? 0 : rowHeight};

    const Rect foot = Rect::FromEdges(text.X, HelpLineArea.Bottom(), text.Right(), box.Bottom() - metrics.BottomMargin);
    const int pitch = box.Width / std::max(Buttons.Count(), 1);
    Buttons.Place({box.X + (pitch - metrics.ButtonWidth) / 2, foot.Centered({0, metrics.ButtonRowHeight}).Y}, pitch);
    Progress.SetArea(
        foot.Centered({foot.Width, metrics.ProgressBarHeight}).Translated({0, (rowHeight - PROGRESS_ROW_HEIGHT) / 2}));
}

EFI_STATUS MessageBox::Draw() {
    TRY(Panel::Draw());
    TRY(Buttons.Draw());
    if (Type == MSGBOX_TYPE_PROGRESS) {
        Ignore(Progress.Draw());
    }
    Ignore(Text.Draw());
    DrawFormattedText(HelpLineArea, HelpLine, {CurrentLayout().Font, TEXT_LEFT | TEXT_ELLIPSIS, HELP_LINE_COLOR});
    return EFI_SUCCESS;
}

EFI_STATUS MessageBox::HandleAction(ActionRecord& action) {
    if (action.Code() == ACTION_ABORT) {
        return Answer(MESSAGE_SECOND_BUTTON, action);
    }
    if (!action.IsKey()) {
        return action.IsPointer() ? HandlePointer(action) : NOT_HANDLED;
    }
    // Enter presses the close button while it is lit under the pointer.
    if (Panel::HandleAction(action) == CLOSE_LOOP) {
        return Answer(MESSAGE_SECOND_BUTTON, action);
    }
    if (action.Code() == ACTION_SELECT && Type != MSGBOX_TYPE_NONE) {
        return Answer(Buttons.Selected(), action);
    }
    Ignore(Buttons.HandleAction(action));
    Ignore(Text.ScrollKey(action));
    return EFI_SUCCESS;
}

EFI_STATUS MessageBox::HandlePointer(ActionRecord& action) {
    const EFI_STATUS closing = Panel::HandleAction(action);
    if (closing == CLOSE_LOOP) {
        return Answer(MESSAGE_SECOND_BUTTON, action);
    }
    const EFI_STATUS choosing = Buttons.HandleAction(action);
    if (choosing == CLOSE_LOOP) {
        return Answer(Buttons.Selected(), action);
    }
    return Handled(Text.HandleAction(action)) || Handled(choosing) ? EFI_SUCCESS : closing;
}

EFI_STATUS MessageBox::Answer(int button, ActionRecord& action) {
    Chosen = static_cast<UINT8>(button);
    action.ClearAction();
    return CLOSE_LOOP;
}

Result<UINT8> MessageBox::RunMessageBoxLoop() {
    const EFI_STATUS status = RunModalLoop(*this);
    Close();
    TRY(status);
    return Chosen;
}

Result<UINT8> ShowMessageByText(DialogLook look, StringView title, StringView message, UINT8 type) {
    const BoxScreen screen;
    TRY(screen.Status());
    return TRY(TryMake<MessageBox>(look, MessageBoxContent{title, message, type}))->RunMessageBoxLoop();
}

UINT8 ShowMessageByIds(DialogLook look, EFI_STRING_ID title, EFI_STRING_ID text, UINT8 type) {
    return ShowMessageByText(look, OwnText(title), OwnText(text), type).value_or(MESSAGE_NO_BUTTON);
}

UINT8 ShowMessageBoxModal(DialogLook look, const MessageRecord& message, UINT8 type) {
    return ShowMessageByIds(look, message.TitleId, message.TextId, type);
}
