#include "ui/frame.h"

#include "forms/conditions.h"
#include "forms/form_database.h"
#include "graphics/graphic_screen_context.h"
#include "ui/backdrop.h"
#include "ui/centered_label.h"
#include "ui/header_items.h"
#include "ui/hot_keys.h"
#include "ui/page_host.h"
#include "ui/questions/question_factory.h"
#include "ui/rtc_alarm_control.h"

namespace {

// From the right edge of a row to where the wheel puts the pointer: on the row's value.
constexpr int POINTER_REST_INSET = 40;

const FrameLayout& Layout() {
    return CurrentLayout().Frame(FrameType::Main);
}

Rect RowsArea() {
    const Rect frame = Layout().Area;
    const MainFrameMetrics& margins = CurrentLayout().MainFrame;
    return Rect::FromEdges(frame.X + margins.ControlIndent, frame.Y + margins.TopMargin,
                           frame.Right() - margins.RightMargin, frame.Bottom() - margins.BottomMargin);
}

Result<std::unique_ptr<Control>> CreateControl(const ControlRecord& record, PageHost& host) {
    if (record.ControlType == CONTROL_LABEL) {
        return std::unique_ptr<Control>{TRY(TryMake<CenteredLabel>(record))};
    }
    return CreateQuestionControl(record, host);
}

// While a check of the page fails, the user may move among its questions but do nothing else.
void ConsumeIfPageInconsistent(const PageHost& host, ActionRecord& action) {
    const PageRecord* page = GetPageRecord(host.CurrentPage());
    if (page != nullptr && CheckInconsistentIf(*page)) {
        action.ClearAction();
    }
}

bool OpensAtFirstClick(const Control& control) {
    const ControlKind kind = control.ControlInfo.ControlType;
    return kind == CONTROL_REF || kind == CONTROL_ONE_OF || kind == CONTROL_CHECKBOX;
}

} // namespace

Frame::Frame(std::span<const ControlRecord> records, PageHost& host) : Host{host} {
    for (const ControlRecord& record : records) {
        AddControl(record);
    }
    ReturnToTop();
}

void Frame::AddControl(const ControlRecord& record) {
    if (CaptureLanguageQuestion(record) || (Alarm != nullptr && Alarm->TakeQuestion(record))) {
        return;
    }
    auto control =
        RtcAlarmControl::IsPowerOnQuestion(record) ? CreateAlarmControl(record) : CreateControl(record, Host);
    if (!control) {
        // Other failures are records that have no row.
        Whole &= control.error() != EFI_OUT_OF_RESOURCES;
        return;
    }
    // Its rows stand on the frame's own background, whatever the colour scheme gave them.
    (*control)->SetBackground(Layout().Background);
    (*control)->SetDimensions({RowsArea().Width, gGraphicScreenContext->RowHeight});
    (*control)->SetPosition(RowsArea().Origin());
    Controls.push_back(std::move(*control));
}

Result<std::unique_ptr<Control>> Frame::CreateAlarmControl(const ControlRecord& record) {
    auto alarm = TRY(TryMake<RtcAlarmControl>());
    TRY(alarm->Initialize(record));
    Alarm = alarm.get();
    return std::unique_ptr<Control>{std::move(alarm)};
}

Control* Frame::ControlWithPopup() const {
    Control* current = CurrentControl();
    return current != nullptr && current->PopupOpen ? current : nullptr;
}

int Frame::RowHeight(int index) const {
    const ConditionResult condition = GetControlCondition(Controls[index]->ControlInfo);
    return condition == COND_VISIBLE || condition == COND_GRAYED_OUT ? Controls[index]->Bounds().Height : 0;
}

int Frame::HeightOfRows(int first, int end) const {
    int height = 0;
    for (int index = first; index < end; ++index) {
        height += RowHeight(index);
    }
    return height;
}

int Frame::FarEndOfView(int from, Direction direction) const {
    int room = RowsArea().Height;
    int end = from;
    for (int index = from; index >= 0 && index < Count(); index += direction) {
        const int height = RowHeight(index);
        if (height != 0 && height >= room) {
            break;
        }
        room -= height;
        end = index;
    }
    return end;
}

bool Frame::DrawFocusMove() {
    const auto from = std::exchange(FocusCameFrom, std::nullopt);
    if (!from || !Current) {
        return false;
    }
    for (Control* control : {Controls[*from].get(), CurrentControl()}) {
        const Rect row = control->Bounds();
        if (IsError(WipeToBackground(Rect::FromEdges(Layout().Area.X, row.Y, RowsArea().Right(), row.Bottom())))) {
            return false;
        }
        Ignore(control->Draw());
    }
    return true;
}

EFI_STATUS Frame::Draw() {
    FocusCameFrom.reset();
    Blinked.reset();
    if (Controls.empty()) {
        return EFI_UNSUPPORTED;
    }
    if (Control* current = CurrentControl();
        current != nullptr && (GetControlCondition(current->ControlInfo) != COND_VISIBLE || !current->SetFocus(true))) {
        DropFocus();
    }
    const int total = HeightOfRows(0, Count());
    const bool scrolls = Count() > 1 && total > RowsArea().Height;
    if (!scrolls) {
        FirstVisible = 0;
        Bar.reset();
    }
    PlaceControls();
    if (!Current) {
        FocusFirstInView(DOWN);
    }
    for (int index = FirstVisible; index <= LastVisible; ++index) {
        if (RowHeight(index) != 0) {
            Ignore(Controls[index]->Draw());
        }
    }
    if (scrolls) {
        DrawScrollBar(total);
    }
    return EFI_SUCCESS;
}

void Frame::PlaceControls() {
    const Rect area = RowsArea();
    int y = area.Y;
    for (int index = FirstVisible; index < Count(); ++index) {
        const int height = RowHeight(index);
        if (y + height > area.Bottom() && y != area.Y) {
            break;
        }
        Controls[index]->SetPosition({area.X, y});
        LastVisible = index;
        y += height;
    }
}

void Frame::DrawScrollBar(int total) {
    if (!Bar) {
        Bar = TryMake<ScrollBar>().value_or(nullptr);
        if (!Bar) {
            return;
        }
        const Rect frame = Layout().Area;
        const MainFrameMetrics& metrics = CurrentLayout().MainFrame;
        Bar->SetCallback([this](ScrollBarEvent event) { OnFrameScroll(event); });
        Bar->SetArea({RowsArea().Right() + metrics.ScrollBarOffset, frame.Y + metrics.ScrollBarShortening / 2,
                      CurrentLayout().ScrollBarWidth, frame.Height - metrics.ScrollBarShortening});
    }
    const int above = HeightOfRows(0, FirstVisible);
    Bar->SetView(above, above + HeightOfRows(FirstVisible, LastVisible + 1), total);
    Ignore(Bar->Draw());
}

bool Frame::SetCurrentControl(int index) {
    if (index >= Count() || !Controls[index]->SetFocus(true)) {
        return false;
    }
    if (Current != index) {
        DropFocus();
    }
    Current = index;
    return true;
}

void Frame::FocusQuestion(UINT16 questionId) {
    const auto found =
        std::ranges::find(Controls, questionId, [](const auto& control) { return control->ControlInfo.QuestionId; });
    const auto index = static_cast<int>(found - Controls.begin());
    if (SetCurrentControl(index) && !IsInView(index)) {
        ScrollTo(index, index < FirstVisible ? UP : DOWN);
    }
}

void Frame::ReturnToTop() {
    DropFocus();
    ScrollTo(0, UP);
    for (int index = 0; index < Count() && !SetCurrentControl(index);) {
        ++index;
    }
}

void Frame::TakePositionOf(const Frame& former) {
    if (former.Count() != Count()) {
        return;
    }
    ScrollTo(former.FirstVisible, UP);
    if (!former.Current || !SetCurrentControl(*former.Current)) {
        DropFocus();
    }
}

void Frame::DropFocus() {
    if (Control* current = CurrentControl()) {
        current->SetFocus(false);
    }
    Current.reset();
}

void Frame::DropFocusOutOfView() {
    if (Current && !IsInView(*Current)) {
        DropFocus();
    }
}

void Frame::FocusFirstInView(Direction direction) {
    for (int index = direction == DOWN ? FirstVisible : LastVisible; IsInView(index); index += direction) {
        if (SetCurrentControl(index)) {
            return;
        }
    }
    DropFocus();
}

void Frame::ScrollTo(int index, Direction edge) {
    FirstVisible = edge == UP ? index : FarEndOfView(index, UP);
    LastVisible = edge == DOWN ? index : FarEndOfView(index, DOWN);
}

bool Frame::MoveFocus(Direction direction) {
    const int edge = direction == UP ? FirstVisible : LastVisible;
    int index = std::clamp(Current.value_or(edge), FirstVisible, LastVisible) + direction;
    for (; IsInView(index); index += direction) {
        if (SetCurrentControl(index)) {
            return true;
        }
    }
    for (; index >= 0 && index < Count(); index += direction) {
        if (RowHeight(index) != 0) {
            ScrollTo(index, direction);
            SetCurrentControl(index);
            DropFocusOutOfView();
            return true;
        }
    }
    return false;
}

void Frame::ScrollPageUp() {
    if (FirstVisible > 0) {
        ScrollTo(FirstVisible - 1, DOWN);
        if (FirstVisible == 0) {
            ScrollTo(0, UP);
        }
    }
    FocusFirstInView(DOWN);
}

void Frame::ScrollPageDown() {
    if (LastVisible < Count() - 1) {
        ScrollTo(LastVisible + 1, UP);
        if (LastVisible == Count() - 1) {
            ScrollTo(LastVisible, DOWN);
        }
    }
    FocusFirstInView(UP);
}

void Frame::ScrollToOffset(int offset) {
    int end = 0;
    for (int index = 0; index < Count(); ++index) {
        const int start = std::exchange(end, end + RowHeight(index));
        if (end >= offset) {
            const int first = end == offset || end - offset < offset - start ? index : index - 1;
            ScrollTo(std::clamp(first, 0, FarEndOfView(Count() - 1, UP)), UP);
            return;
        }
    }
}

void Frame::OnFrameScroll(ScrollBarEvent event) {
    switch (event.Code) {
    case SCROLLBAR_LINE_UP:
        MoveFocus(UP);
        break;
    case SCROLLBAR_LINE_DOWN:
        MoveFocus(DOWN);
        break;
    case SCROLLBAR_THUMB_TOP:
        ScrollToOffset(Bar->EntryAt(event.Value));
        break;
    case SCROLLBAR_THUMB_BOTTOM:
    case SCROLLBAR_THUMB_AT_END:
        ScrollToOffset(Bar->EntryAt(event.Value - Bar->ThumbHeight()) + CurrentLayout().Item.TopMargin +
                       CurrentLayout().LineHeight);
        break;
    }
    DropFocusOutOfView();
}

EFI_STATUS Frame::HandleAction(ActionRecord& action) {
    Blinked.reset();
    if (Controls.empty()) {
        return NOT_HANDLED;
    }
    const bool handled = action.IsTimer()     ? HandleTicks(action)
                         : action.IsPointer() ? RoutePointer(action)
                                              : HandleKey(action);
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

bool Frame::HandleTicks(const ActionRecord& action) {
    int handled = 0;
    for (int index = 0; index < Count(); ++index) {
        ActionRecord ticks = action;
        if (Handled(Controls[index]->HandleAction(ticks))) {
            ++handled;
            Blinked = index;
        }
    }
    if (handled != 1 || !Controls[*Blinked]->ChangesOnlyByBlinking()) {
        Blinked.reset();
    }
    return handled != 0;
}

Control* Frame::BlinkedAlone() const {
    return Blinked && IsInView(*Blinked) ? Controls[*Blinked].get() : nullptr;
}

bool Frame::HandleKey(ActionRecord& action) {
    if (Bar) {
        Bar->EndDrag();
    }
    const ActionCode code = action.Code();
    if (Current && Handled(CurrentControl()->HandleAction(action))) {
        return true;
    }
    if (code != ACTION_NONE || IsHotKey(action.Key)) {
        ConsumeIfPageInconsistent(Host, action);
    }
    switch (code) {
    case ACTION_UP:
    case ACTION_DOWN: {
        const std::optional<int> from = Current && IsInView(*Current) && action.IsKey() ? Current : std::nullopt;
        const int first = FirstVisible;
        const int last = LastVisible;
        const bool moved = MoveFocus(code == ACTION_UP ? UP : DOWN);
        FocusCameFrom = moved && FirstVisible == first && LastVisible == last ? from : std::nullopt;
        return moved;
    }
    case ACTION_HOME:
        ScrollTo(0, UP);
        [[fallthrough]];
    case ACTION_PAGE_UP:
        ScrollPageUp();
        return true;
    case ACTION_END:
        ScrollTo(Count() - 1, DOWN);
        [[fallthrough]];
    case ACTION_PAGE_DOWN:
        ScrollPageDown();
        return true;
    default:
        return false;
    }
}

bool Frame::RoutePointer(ActionRecord& action) {
    const ActionCode code = action.Code();
    if (code == ACTION_ABORT) {
        return Current && Handled(CurrentControl()->HandleAction(action));
    }
    if (action.Pointer.Wheel != 0) {
        FollowWheel(action);
        return true;
    }
    const bool byControl = Current && IsInView(*Current) && Handled(CurrentControl()->HandleAction(action));
    if (byControl && code != ACTION_POINTER_MOVE) {
        return true;
    }
    const bool byBar = Bar && Handled(Bar->HandleAction(action));
    return byControl || byBar || (code == ACTION_CLICK && FollowClick(action));
}

bool Frame::FollowClick(ActionRecord& action) {
    ConsumeIfPageInconsistent(Host, action);
    for (int index = FirstVisible; index <= LastVisible; ++index) {
        Control& control = *Controls[index];
        if (control.Bounds().Contains(action.Pointer.Position) && SetCurrentControl(index)) {
            if (OpensAtFirstClick(control)) {
                // A popup keeps a picture of what lies behind it, which must show the new focus.
                Host.ShowNow();
                Ignore(control.HandleAction(action));
            }
            return true;
        }
    }
    return false;
}

void Frame::FollowWheel(ActionRecord& action) {
    const int wheel = action.Pointer.Wheel;
    const Direction direction = wheel < 0 ? UP : DOWN;
    for (int step = 0; step != wheel && MoveFocus(direction);) {
        step += direction;
    }
    if (Control* current = CurrentControl()) {
        PlaceControls();
        const Rect row = current->Bounds();
        const bool isLink = current->ControlInfo.ControlType == CONTROL_REF;
        MovePointerTo({isLink ? row.Center().X : row.Right() - POINTER_REST_INSET, row.Center().Y});
        Ignore(current->HandleAction(action));
    }
}
