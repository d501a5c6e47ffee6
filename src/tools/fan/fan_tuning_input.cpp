// The keys and the pointer on the fan tuning screen.
#include "tools/fan/fan_tuning_layout.h"
#include "tools/fan/fan_tuning_screen.h"

#include <algorithm>

namespace {

constexpr int HANDLE_REST_INSET = 3;

} // namespace

EFI_STATUS FanTuningScreen::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        // Only the clock beside the window has anything new to show.
        NextDraw = Damage::Nothing;
        return EFI_SUCCESS;
    }
    // During a drag the pointer bypasses the frame and the buttons, so crossing them neither moves
    // the focus nor ends the drag.
    if (Dragging && action.IsPointer()) {
        return ContinueDrag(action);
    }
    const EFI_STATUS frameStatus = PopupFrame::HandleAction(action);
    // The frame's own wish to close takes the same way as the Exit button, so pending changes
    // still raise the question.
    if (frameStatus == CLOSE_LOOP) {
        return FanTuningExit();
    }
    const EFI_STATUS status = action.IsKey() ? HandleKey(action.Code()) : HandlePointer(action);
    // After a key that had an effect the pointer follows the focus. Left where it was, its next
    // event could pull the focus back.
    if (status == EFI_SUCCESS && action.IsKey()) {
        MovePointerToFocus();
    }
    if (status != NOT_HANDLED) {
        return status;
    }
    // Reached by an abort that nothing else used. While a point moves, HandleMovingPointKeys
    // consumes the abort, which then ends the move and not the screen.
    return action.Code() == ACTION_ABORT ? FanTuningExit() : frameStatus;
}

EFI_STATUS FanTuningScreen::HandleKey(ActionCode key) {
    if (Focus.Area == FAN_FOCUS_MOVING) {
        return HandleMovingPointKeys(key);
    }
    if (key == ACTION_SELECT) {
        return ActivateFocus();
    }
    // Without a neighbour in that direction the focus stays, and MoveFocusTo reports NOT_HANDLED.
    return MoveFocusTo(Navigation().Step(Focus, key).value_or(Focus));
}

EFI_STATUS FanTuningScreen::HandleMovingPointKeys(ActionCode key) {
    const FanPlot plot = CurrentFanLayout().Plot();
    const auto moveBy = [this](Point step, SnapDirection direction) {
        PlottedCurve& curve = Fan().Curve;
        if (!curve.MoveFanPointTo(Focus.Index, curve[Focus.Index].Position + step, direction)) {
            return NOT_HANDLED;
        }
        NextDraw = Damage::GraphAndCommands;
        return EFI_SUCCESS;
    };
    // An arrow moves the point by one degree or one percent, in pixels: 5 and 3 in the 1024
    // layout. Screen rows count downwards, so a higher duty is a negative step, while the snap
    // direction follows the value and not the pixels.
    switch (key) {
    case ACTION_SELECT:
    case ACTION_ABORT:
        EndMove();
        return EFI_SUCCESS;
    case ACTION_LEFT:
        return moveBy({-plot.PixelsPerDegree(), 0}, SnapDirection::Downwards);
    case ACTION_RIGHT:
        return moveBy({plot.PixelsPerDegree(), 0}, SnapDirection::Upwards);
    case ACTION_UP:
        return moveBy({0, -plot.PixelsPerPercent()}, SnapDirection::Upwards);
    case ACTION_DOWN:
        return moveBy({0, plot.PixelsPerPercent()}, SnapDirection::Downwards);
    default:
        return NOT_HANDLED;
    }
}

EFI_STATUS FanTuningScreen::HandlePointer(ActionRecord& action) {
    for (const auto& button : Buttons) {
        if (action.IsPointerIn(button->Bounds()) && Navigation().IsEnabled(button->Element)) {
            // The focus has to move first, because ActivateFocus acts on whatever is focused.
            // Hovering over a button that already has the focus yields NOT_HANDLED.
            const EFI_STATUS status = MoveFocusTo(button->Element);
            return Handled(button->HandleAction(action)) && button->Clicked ? ActivateFocus() : status;
        }
    }
    return Fan().IsCustomized() ? HandlePointPointer(action) : NOT_HANDLED;
}

EFI_STATUS FanTuningScreen::HandlePointPointer(const ActionRecord& action) {
    const int point = Graph.HandleAt(Fan().Curve, action.Pointer.Position);
    if (action.Code() == ACTION_DRAG) {
        if (point == NO_FAN_POINT) {
            return NOT_HANDLED;
        }
        Dragging = true;
        // The result does not matter, since the drag has to be shown even if this point was being
        // moved already. NextDraw is left alone here; the later steps narrow it to the graph and
        // the command buttons.
        Ignore(MoveFocusTo({FAN_FOCUS_MOVING, point}));
        Fan().Curve.MoveFanPointTo(point, action.Pointer.Position);
        return EFI_SUCCESS;
    }
    // With the focus in the graph the code goes on even without a hit, so that leaving a handle
    // clears the focused point.
    if (point == NO_FAN_POINT && !Focus.IsInGraph()) {
        return NOT_HANDLED;
    }
    // A point being moved by keys stays in that state while the pointer rests on it; a click ends
    // the move through the last line.
    if (Focus == FanFocus{FAN_FOCUS_MOVING, point} && action.Code() != ACTION_CLICK) {
        // The pointer is put on the handle after every key, which is no reason to draw again.
        return action.Code() == ACTION_POINTER_MOVE ? NOT_HANDLED : EFI_SUCCESS;
    }
    return MoveFocusTo({FAN_FOCUS_POINTS, point});
}

EFI_STATUS FanTuningScreen::ContinueDrag(const ActionRecord& action) {
    // Any other pointer action counts as the end of the drag.
    if (action.Code() != ACTION_DRAG) {
        EndMove();
        return EFI_SUCCESS;
    }
    // A position that leaves the curve as it was needs no drawing.
    if (!Fan().Curve.MoveFanPointTo(Focus.Index, action.Pointer.Position)) {
        return NOT_HANDLED;
    }
    NextDraw = Damage::GraphAndCommands;
    return EFI_SUCCESS;
}

void FanTuningScreen::EndMove() {
    if (std::exchange(Dragging, false)) {
        // Runs after a drag only, as moves by key pass their own snap direction. It needs the
        // index of the moved point, which stays in Focus.
        Fan().Curve.ResnapFanPoints(Focus.Index);
    }
    Focus.Area = FAN_FOCUS_POINTS;
}

// A focused handle comes to the top, or the pointer that follows the keys would give the focus to one that covers it.
EFI_STATUS FanTuningScreen::MoveFocusTo(FanFocus element) {
    if (element.IsInGraph()) {
        Graph.RaiseHandle(element.Index);
    }
    return std::exchange(Focus, element) != element ? EFI_SUCCESS : NOT_HANDLED;
}

void FanTuningScreen::MovePointerToFocus() {
    if (Focus.IsInGraph()) {
        const Rect handle = FanGraph::HandleArea(Fan().Curve[Focus.Index]);
        // Near the right edge and at half height the pointer covers little of the handle, yet lies
        // within HandleArea, so HandleAt finds the same point again.
        MovePointerTo({handle.Right() - HANDLE_REST_INSET, handle.Center().Y});
    } else if (const auto button = std::ranges::find(Buttons, Focus, &FanButton::Element); button != Buttons.end()) {
        MovePointerTo((*button)->PointerRest());
    }
}
