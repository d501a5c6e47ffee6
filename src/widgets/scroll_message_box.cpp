#include "widgets/scroll_message_box.h"

#include "art/controls.h"
#include "core/hii_strings.h"
#include "core/wrap_text.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "widgets/modal_loop.h"

namespace {

// The same at every resolution.
constexpr FontSize FONT{16, 16};
constexpr int CELL_WIDTH = 8;
constexpr int LINE_PITCH = 21;

// In place of a missing picture.
constexpr Size PLAIN_PANE_SIZE{520, 330};
constexpr Color PLAIN_PANE_COLOR = 0x121317;

// Inside the pane.
constexpr int TEXT_MARGIN = 22;
constexpr int TEXT_TOP_MARGIN = 18;
constexpr int TEXT_BOTTOM_MARGIN = 18;
constexpr int TEXT_TOP_UNDER_HEADING = 107;
constexpr int TEXT_BOTTOM_WITH_HEADING = 13;
constexpr int BAR_RIGHT_MARGIN = 11;
constexpr int BAR_BOTTOM_MARGIN = 8;
constexpr int BAR_GAP = 12;
constexpr int HEADING_TOP = 18;
constexpr int CAPTION_TOP = 70;
constexpr int HEADING_RULE_TOP = 49;
constexpr Size HEADING_RULE{445, 2};
constexpr int HEADING_RULE_PITCH = 4;
constexpr Color HEADING_RULE_COLOR = 0xB4B4B4;
// From the pane's lower left corner.
constexpr Point FOOTER_OFFSET{12, 16};

// The clock behind the box is redrawn about once a second.
constexpr UINT32 TICKS_PER_REDRAW = 10;

std::vector<EFI_STRING_ID> CaptionsOf(ScrollBoxButtons buttons) {
    switch (buttons) {
    case ScrollBoxButtons::Ok:
        return {STR_OK};
    case ScrollBoxButtons::OkCancel:
        return {STR_OK, STR_CANCEL};
    case ScrollBoxButtons::YesNo:
        return {STR_YES, STR_NO};
    case ScrollBoxButtons::UpdateCancel:
        return {STR_UPDATE, STR_CANCEL};
    default:
        return {};
    }
}

} // namespace

ScrollMessageBox::ScrollMessageBox(DialogLook look, const ScrollMessageContent& content)
    : Panel{look}, Heading{content.Heading}, Footer{content.Footer} {
    Title = content.Title;
    Buttons.SetButtons(CaptionsOf(content.Buttons));
    Buttons.Select(1);
    Bar.SetCallback([this](ScrollBarEvent event) { View.Follow(Bar, event); });
    LayOutWindow();
    LayOutText(content.Text, content.WrapIndent);
}

void ScrollMessageBox::LayOutWindow() {
    const ImageRecord& picture = CachedImage(ART_MESSAGE_PANE);
    const Size pane = picture.IsEmpty() ? PLAIN_PANE_SIZE : picture.Extent();
    const LayoutMetrics& layout = CurrentLayout();
    const Size margin = layout.MessageBox.PaneMargin;
    const Margins& inner = layout.Panel.Inner;
    const Point paneOffset{margin.Width + inner.Left, inner.Top + layout.Panel.TitleBand + margin.Height};
    const int foot = 2 * margin.Height + layout.MessageBox.ButtonRowHeight + inner.Bottom;
    CenterOnScreen({paneOffset.X + pane.Width + margin.Width + inner.Right, paneOffset.Y + pane.Height + foot});
    Pane = Rect::At(Bounds().Origin() + paneOffset, pane);

    // Two buttons have the width of a third between them.
    const int width = Buttons.ButtonSize().Width;
    Buttons.Place({Bounds().Centered({(2 * Buttons.Count() - 1) * width, 0}).X, Pane.Bottom() + margin.Height},
                  2 * width);
}

void ScrollMessageBox::LayOutText(StringView text, UINTN indent) {
    const auto wrap = [&] {
        const UINTN cells = std::max(FirstLine.Width / CELL_WIDTH, 1);
        Lines = indent != 0 ? WrapTextToWidth(text, cells, indent) : WrapText(text, cells);
    };
    const int top = Heading.empty() ? TEXT_TOP_MARGIN : TEXT_TOP_UNDER_HEADING;
    const int bottom = Heading.empty() ? TEXT_BOTTOM_MARGIN : TEXT_BOTTOM_WITH_HEADING;
    const int linesPerPage = std::max((Pane.Height - top - bottom) / LINE_PITCH, 1);
    FirstLine = {Pane.X + TEXT_MARGIN, Pane.Y + top, Pane.Width - 2 * TEXT_MARGIN, FONT.LinePitch()};
    wrap();
    if (std::cmp_greater(Lines.size(), linesPerPage)) {
        const int barWidth = CurrentLayout().ScrollBarWidth;
        FirstLine.Width -= barWidth + BAR_GAP;
        wrap();
        Bar.SetArea({Pane.Right() - barWidth - BAR_RIGHT_MARGIN, FirstLine.Y, barWidth,
                     Heading.empty() ? Pane.Height - top - BAR_BOTTOM_MARGIN : linesPerPage * LINE_PITCH});
    }
    View = {linesPerPage, static_cast<int>(Lines.size())};
}

EFI_STATUS ScrollMessageBox::Draw() {
    TRY(Panel::Draw());
    TRY(DrawPane());
    if (!Heading.empty()) {
        TRY(DrawHeading());
    }
    const TextStyle style{FONT, TEXT_LEFT | TEXT_ELLIPSIS};
    DrawFormattedText(Rect::At(Point{Pane.X, Pane.Bottom()} + FOOTER_OFFSET, FirstLine.Extent()), Footer, style);
    for (int line = View.TopLine(); line <= View.BottomLine(); ++line) {
        DrawFormattedText(FirstLine.Translated({0, (line - View.TopLine()) * LINE_PITCH}), Lines[line], style);
    }
    TRY(Buttons.Draw());
    return View.DrawBar(Bar);
}

EFI_STATUS ScrollMessageBox::DrawPane() const {
    LayerPtr pane = TRY(CreateLayer(Pane.Origin(), TRY(AllocatePixels(Pane.Extent(), PLAIN_PANE_COLOR)), BLEND_OPAQUE));
    pane->Pixels.View().Copy(CachedImage(ART_MESSAGE_PANE).Pixels);
    AddOneShotLayer(std::move(pane));
    return EFI_SUCCESS;
}

EFI_STATUS ScrollMessageBox::DrawHeading() const {
    DrawFormattedText({Pane.X, Pane.Y + HEADING_TOP, Pane.Width, 0}, Heading, {FONT, TEXT_CENTER | TEXT_ELLIPSIS});
    DrawFormattedText({FirstLine.X, Pane.Y + CAPTION_TOP, 0, 0}, OwnText(STR_UPDATE_ITEMS), {FONT});
    const Shape solid{.Style = SHAPE_SOLID, .Outline = HEADING_RULE_COLOR};
    const Rect rule = Rect::At({Pane.Centered(HEADING_RULE).X, Pane.Y + HEADING_RULE_TOP}, HEADING_RULE);
    TRY(CreateShapeLayer(rule, solid));
    return CreateShapeLayer(rule.Translated({0, HEADING_RULE_PITCH}), solid);
}

EFI_STATUS ScrollMessageBox::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return ++TimerActions % TICKS_PER_REDRAW == 0 ? EFI_SUCCESS : NOT_HANDLED;
    }
    if (!action.IsKey()) {
        return HandlePointer(action);
    }
    // Enter presses the close button while it is lit under the pointer.
    if (const EFI_STATUS status = Panel::HandleAction(action); status != NOT_HANDLED) {
        return status;
    }
    return HandleKey(action);
}

EFI_STATUS ScrollMessageBox::HandleKey(ActionRecord& action) {
    Bar.EndDrag();
    switch (const ActionCode code = action.Code()) {
    case ACTION_UP:
    case ACTION_DOWN:
        View.ScrollBy(code == ACTION_UP ? -1 : 1);
        return EFI_SUCCESS;
    case ACTION_NEXT_ITEM:
        Buttons.Select(1 - Buttons.Selected());
        return EFI_SUCCESS;
    case ACTION_SELECT:
        return Answer();
    case ACTION_ABORT:
        return CLOSE_LOOP;
    default:
        return Buttons.HandleAction(action);
    }
}

EFI_STATUS ScrollMessageBox::HandlePointer(ActionRecord& action) {
    if (const EFI_STATUS status = Panel::HandleAction(action); status != NOT_HANDLED) {
        return status;
    }
    if (const EFI_STATUS status = Buttons.HandleAction(action); status != NOT_HANDLED) {
        return status == CLOSE_LOOP ? Answer() : status;
    }
    return View.NeedsScroll() ? Bar.HandleAction(action) : NOT_HANDLED;
}

EFI_STATUS ScrollMessageBox::Answer() {
    Accepted = Buttons.Count() != 0 && Buttons.Selected() == 0;
    return CLOSE_LOOP;
}

Result<bool> RunScrollMessageBox(DialogLook look, StringView title, StringView text) {
    const auto box = TRY(TryMake<ScrollMessageBox>(look, ScrollMessageContent{title, text}));
    const EFI_STATUS status = RunModalLoop(*box, {.AfterDraw = RefreshHeaderClock});
    box->Close();
    TRY(status);
    return box->Accepted;
}
