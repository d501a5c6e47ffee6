// The elements of the fan tuning screen, and how the arrow keys lead from one to the next.
#pragma once

#include "core/action_code.h"
#include "tools/fan/fan_settings.h"

enum FanFocusArea : UINT8 {
    FAN_FOCUS_FAN_LIST,
    FAN_FOCUS_MODES,
    FAN_FOCUS_SOURCES,
    FAN_FOCUS_POINTS,
    // A point that follows the keys or the pointer.
    FAN_FOCUS_MOVING,
    FAN_FOCUS_DISCARD,
    FAN_FOCUS_APPLY,
    FAN_FOCUS_EXIT,
};

// The graph keeps the focus without any point having it, when the pointer has left a handle.
constexpr int NO_FAN_POINT = -1;

struct FanFocus {
    constexpr bool operator==(const FanFocus&) const = default;
    constexpr bool IsInGraph() const { return Area == FAN_FOCUS_POINTS || Area == FAN_FOCUS_MOVING; }

    FanFocusArea Area = FAN_FOCUS_FAN_LIST;
    // Of the record, the mode, the source or the point.
    int Index = 0;
};

// From left to right.
constexpr FanMode FAN_MODE_ROW[] = {FAN_MODE_SILENT, FAN_MODE_STANDARD, FAN_MODE_PERFORMANCE, FAN_MODE_FULL_SPEED,
                                    FAN_MODE_CUSTOMIZE};

// What can be seen and used depends on the fan that is being edited.
class FanNavigation {
public:
    FanNavigation(const FanRecords& records, int currentFan)
        : Fan{records[currentFan]}, CurrentFan{currentFan}, RecordCount{static_cast<int>(records.size())} {}

    bool IsShown(FanFocus element) const;
    bool IsEnabled(FanFocus element) const;
    // The current fan, and its pending mode and source.
    bool IsChosen(FanFocus element) const;

    // Nothing if the key leads nowhere.
    std::optional<FanFocus> Step(FanFocus from, ActionCode key) const;

private:
    std::optional<FanFocus> Beside(FanFocus from, int step) const;
    std::optional<FanFocus> Above(FanFocus from) const;
    std::optional<FanFocus> Below(FanFocus from) const;
    std::optional<FanFocus> IfEnabled(FanFocus element) const;

    bool CanChooseSource() const { return Fan.Mode() && Fan.FollowsSource(Fan.PendingMode); }
    FanFocus ModeRow() const;
    FanFocus SourceRow() const;
    FanFocus BottomRow() const;
    FanFocus AboveGraph() const { return CanChooseSource() ? SourceRow() : ModeRow(); }
    FanFocus GraphOr(FanFocus other) const;

    const FanTuningRecord& Fan;
    int CurrentFan;
    int RecordCount;
};
