#include "widgets/popup_list.h"

#include "core/hii_strings.h"
#include "core/text_width.h"
#include "forms/ifr_accessors.h"
#include "forms/question_helpers.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_metrics.h"

#include <limits>

namespace {

constexpr Color HIGHLIGHT = 0xFF0000;
constexpr Color EASY_MODE_HIGHLIGHT = 0x574008;

constexpr int MINIMUM_COLUMNS = 45;
constexpr int TITLE_EXTRA_COLUMNS = 7;
constexpr int ROW_EXTRA_COLUMNS = 5;
constexpr int TEXT_INSET = 4;
constexpr int SCROLL_BAR_GAP = 3;
constexpr Point EMPTY_MESSAGE_OFFSET{8, 24};
// White, with no background of its own: where both halves of a text attribute are the same colour, that is the text's.
constexpr UINT8 EMPTY_MESSAGE_ATTRIBUTE = 0xFF;

int RowPitch() {
    return CurrentLayout().Item.BottomMargin + CurrentLayout().Font.LinePitch();
}

// What a window of the usual layout is higher than its rows.
int FrameHeight() {
    const LayoutMetrics& layout = CurrentLayout();
    return layout.PopupList.TopMargin + layout.Font.LinePitch() + layout.PopupList.BottomMargin;
}

// Fewer than the maximum only in a video mode that is smaller than any layout.
int RowCapacity() {
    const int room = Panel::LimitToScreen({0, std::numeric_limits<int>::max()}).Height - FrameHeight();
    return std::clamp(room / RowPitch(), 1, PopupList::MAX_VISIBLE_ROWS);
}

std::vector<PopupListRow> RowsOfQuestion(const ControlRecord& question) {
    const QuestionOptions list = GetOptionList(question);
    std::vector<PopupListRow> rows;
    for (int index = 0; const QuestionOption& option : list.Options) {
        if (String text = HiiText(list.HiiHandle, option.TextId); !text.empty()) {
            rows.push_back({std::move(text), index});
        }
        ++index;
    }
    return rows;
}

} // namespace

PopupList::PopupList(DialogLook look)
    : Panel{look}, Font{CurrentLayout().Font},
      HighlightColor{look == DialogLook::Easy ? EASY_MODE_HIGHLIGHT : HIGHLIGHT} {
    HasFocus = true;
    Bar.SetCallback([this](ScrollBarEvent event) { OnScroll(event); });
}

EFI_STATUS PopupList::Initialize(const ControlRecord& record) {
    TRY(Panel::Initialize(record));
    ControlInfo.HelpId = GetHelpStringId(record.Opcode);
    SetRows(RowsOfQuestion(record));
    if (Rows.empty()) {
        return EFI_NOT_FOUND;
    }
    Title = TrimmedFirstTextSegment(HiiText(record.HiiHandle, GetPromptStringId(record.Opcode)));
    const int columns = std::max({WidestRow() / COLUMN_WIDTH, static_cast<int>(TextCells(Title)) + TITLE_EXTRA_COLUMNS,
                                  MINIMUM_COLUMNS, StringPixelWidth(Title, TitleFont) / COLUMN_WIDTH});
    CenterList(columns + ROW_EXTRA_COLUMNS, VisibleCount());

    constexpr int GAP_UNDER_HEADER = 8;
    const int highestTop = CurrentLayout().Frame(FrameType::Main).Area.Y + GAP_UNDER_HEADER;
    const Point shift{0, std::max(highestTop - Bounds().Y, 0)};
    SetPosition(Bounds().Origin() + shift);
    PlaceRows(RowArea.Translated(shift));
    return EFI_SUCCESS;
}

void PopupList::SetRows(std::vector<PopupListRow> rows) {
    Rows = std::move(rows);
    const int top = View.TopLine();
    View = {OwnCapacity.value_or(RowCapacity()), OptionCount()};
    View.ScrollTo(top);
    MoveSelection(Selected);
}

void PopupList::Select(int index) {
    const auto row = std::ranges::find(Rows, index, &PopupListRow::Index);
    MoveSelection(row != Rows.end() ? static_cast<int>(row - Rows.begin()) : 0);
}

void PopupList::MoveSelection(int row) {
    Selected = std::max(std::min(row, OptionCount() - 1), 0);
    View.Reveal(Selected);
}

int PopupList::WidestRow() const {
    int widest = 0;
    for (const PopupListRow& row : Rows) {
        widest = std::max(widest, StringPixelWidth(row.Text, Font));
    }
    return widest;
}

void PopupList::CenterList(int columns, int rowCount) {
    const PopupListMetrics& metrics = CurrentLayout().PopupList;
    const int sides = 2 * metrics.SideMargin + (HasScrollBar() ? SCROLL_BAR_COLUMNS * COLUMN_WIDTH : 0);
    CenterOnScreen({sides + columns * COLUMN_WIDTH, rowCount * RowPitch() + FrameHeight()});
    PlaceRows({Bounds().X + metrics.SideMargin, Bounds().Y + FrameHeight() - metrics.BottomMargin,
               Bounds().Width - sides, RowPitch()});
}

void PopupList::PlaceRows(Rect firstRow) {
    RowArea = firstRow;
    Bar.SetArea({firstRow.Right() + SCROLL_BAR_GAP, firstRow.Y, CurrentLayout().ScrollBarWidth,
                 VisibleCount() * firstRow.Height});
}

Rect PopupList::AreaOfRow(int row) const {
    return RowArea.Translated({0, (row - View.TopLine()) * RowArea.Height});
}

EFI_STATUS PopupList::Draw() {
    TRY(Panel::Draw());
    if (Rows.empty()) {
        DrawAttributedText(RowArea.Origin() + EMPTY_MESSAGE_OFFSET, EmptyMessage, Font, EMPTY_MESSAGE_ATTRIBUTE);
    }
    return DrawRows();
}

EFI_STATUS PopupList::DrawRows() {
    for (int row = View.TopLine(); row <= View.BottomLine(); ++row) {
        TRY(DrawRow(row));
    }
    return View.DrawBar(Bar);
}

EFI_STATUS PopupList::DrawRow(int row) const {
    const Rect area = AreaOfRow(row);
    const bool highlighted = HasFocus && row == Selected;
    if (highlighted) {
        TRY(CreateShapeLayer(area, {.Style = SHAPE_SOLID, .Outline = HighlightColor}));
    }
    const int left = area.X + TextIndent + TEXT_INSET;
    DrawFormattedText({left, area.Y, area.Right() - TEXT_INSET - left, area.Height}, Rows[row].Text,
                      {Font, TEXT_LEFT | TEXT_ELLIPSIS, highlighted ? SelectedTextColor : NormalTextColor});
    return EFI_SUCCESS;
}

EFI_STATUS PopupList::HandleAction(ActionRecord& action) {
    // The close button comes first: Enter presses it while it is lit under the pointer.
    const EFI_STATUS closing = Panel::HandleAction(action);
    if (closing == CLOSE_LOOP || action.Code() == ACTION_ABORT) {
        Report(std::nullopt);
        return EFI_SUCCESS;
    }
    if (Rows.empty() || action.IsTimer()) {
        return closing;
    }
    if (action.IsKey()) {
        return HandleKey(action.Code());
    }
    return Handled(HandlePointer(action)) ? EFI_SUCCESS : closing;
}

EFI_STATUS PopupList::HandleKey(ActionCode code) {
    Bar.EndDrag();
    const int page = VisibleCount() - 1;
    switch (code) {
    case ACTION_UP:
    case ACTION_DOWN:
        MoveSelection(Selected + (code == ACTION_UP ? -1 : 1));
        return EFI_SUCCESS;
    case ACTION_PAGE_UP:
    case ACTION_PAGE_DOWN:
        MoveSelection(Selected + (code == ACTION_PAGE_UP ? -page : page));
        return EFI_SUCCESS;
    case ACTION_SELECT:
        Report(SelectedIndex());
        return EFI_SUCCESS;
    case ACTION_HOME:
    case ACTION_END:
        return EFI_SUCCESS;
    default:
        return NOT_HANDLED;
    }
}

EFI_STATUS PopupList::HandlePointer(ActionRecord& action) {
    const bool scrolled = HasScrollBar() && Handled(Bar.HandleAction(action));
    const ActionCode code = action.Code();
    const bool onRow = action.IsPointerIn({RowArea.X, RowArea.Y, RowArea.Width, VisibleCount() * RowArea.Height}) &&
                       (code == ACTION_CLICK || code == ACTION_POINTER_MOVE);
    if (!scrolled && !onRow && action.Pointer.Wheel == 0) {
        return NOT_HANDLED;
    }
    HasFocus = true;
    if (onRow) {
        MoveSelection(View.TopLine() + (action.Pointer.Position.Y - RowArea.Y) / RowArea.Height);
    }
    if (onRow && code == ACTION_CLICK) {
        Report(SelectedIndex());
    } else {
        MoveSelection(Selected + action.Pointer.Wheel);
    }
    return EFI_SUCCESS;
}

// The arrows move the selection, round the ends. The thumb moves the view, and the selection only to keep it in there.
void PopupList::OnScroll(ScrollBarEvent event) {
    if (event.Code == SCROLLBAR_LINE_UP || event.Code == SCROLLBAR_LINE_DOWN) {
        MoveSelection((Selected + OptionCount() + (event.Code == SCROLLBAR_LINE_UP ? -1 : 1)) % OptionCount());
        return;
    }
    View.Follow(Bar, event);
    if (Selected > View.BottomLine()) {
        Selected = View.TopLine();
    } else if (Selected < View.TopLine()) {
        Selected = View.BottomLine();
    }
}

void PopupList::Report(std::optional<int> index) const {
    if (Callback) {
        Callback(index);
    }
}
