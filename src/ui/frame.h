// The scrolling column of a page's questions, of which one has the focus.
#pragma once

#include "widgets/scroll_bar.h"

#include <optional>
#include <vector>

class PageHost;
class RtcAlarmControl;

class Frame : public Object {
public:
    // One control for each record that has a kind of control, and the focus on the first that takes it.
    Frame(std::span<const ControlRecord> records, PageHost& host);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // After a key that has done nothing but move the focus within the view, draws just the two rows concerned. False,
    // and nothing is drawn, at any other time.
    bool DrawFocusMove();

    // After a timer action that has done nothing but make the caret of that control blink, the control, if it is in
    // view; else null.
    Control* BlinkedAlone() const;

    // Null when no control has the focus.
    Control* CurrentControl() const { return Current ? Controls[*Current].get() : nullptr; }
    // The current control, if its popup is open.
    Control* ControlWithPopup() const;

    // False, and nothing changes, if the control refuses the focus.
    bool SetCurrentControl(int index);
    // Also scrolls the question into view.
    void FocusQuestion(UINT16 questionId);
    void ReturnToTop();
    // For a frame that replaces another: goes to the same row, if both have as many.
    void TakePositionOf(const Frame& former);
    // False when the memory for one of its controls ran out: such a frame lacks a row that the user should see.
    bool IsWhole() const { return Whole; }

private:
    enum Direction : int { UP = -1, DOWN = 1 };

    void AddControl(const ControlRecord& record);
    Result<std::unique_ptr<Control>> CreateAlarmControl(const ControlRecord& record);
    int Count() const { return static_cast<int>(Controls.size()); }
    // 0 for a hidden control.
    int RowHeight(int index) const;
    int HeightOfRows(int first, int end) const;
    // The last control that is in view when `from` is the first, or the other way round.
    int FarEndOfView(int from, Direction direction) const;
    bool IsInView(int index) const { return index >= FirstVisible && index <= LastVisible; }

    void PlaceControls();
    void DrawScrollBar(int total);

    void DropFocus();
    void DropFocusOutOfView();
    void FocusFirstInView(Direction direction);
    // Makes the control the first in view, or the last.
    void ScrollTo(int index, Direction edge);
    bool MoveFocus(Direction direction);
    void ScrollPageUp();
    void ScrollPageDown();
    void ScrollToOffset(int offset);
    void OnFrameScroll(ScrollBarEvent event);

    // True when the action has been handled.
    bool HandleTicks(const ActionRecord& action);
    bool HandleKey(ActionRecord& action);
    bool RoutePointer(ActionRecord& action);
    bool FollowClick(ActionRecord& action);
    void FollowWheel(ActionRecord& action);

    PageHost& Host;
    std::vector<std::unique_ptr<Control>> Controls;
    // One of them, which also stands for the alarm's questions that follow it.
    RtcAlarmControl* Alarm = nullptr;
    std::optional<int> Current;
    // Set from such a key until the next drawing.
    std::optional<int> FocusCameFrom;
    // Set by a timer action that did no more than that, until the next action.
    std::optional<int> Blinked;
    int FirstVisible = 0;
    int LastVisible = 0;
    // Null while all the controls fit.
    std::unique_ptr<ScrollBar> Bar;
    bool Whole = true;
};
