#include "tools/fan/fan_focus.h"

#include <algorithm>

namespace {

constexpr FanFocus MIDDLE_POINT{FAN_FOCUS_POINTS, FAN_POINT_COUNT / 2};

} // namespace

bool FanNavigation::IsShown(FanFocus element) const {
    const auto isBelow = [element](int count) { return element.Index >= 0 && element.Index < count; };
    switch (element.Area) {
    case FAN_FOCUS_FAN_LIST:
        return isBelow(RecordCount);
    case FAN_FOCUS_MODES:
        return element.Index != FAN_MODE_CUSTOMIZE || CurrentFan != ALL_FANS;
    case FAN_FOCUS_SOURCES:
        return isBelow(Fan.SourceCount);
    case FAN_FOCUS_POINTS:
    case FAN_FOCUS_MOVING:
        return Fan.IsCustomized() && isBelow(FAN_POINT_COUNT);
    default:
        return true;
    }
}

bool FanNavigation::IsEnabled(FanFocus element) const {
    switch (element.Area) {
    case FAN_FOCUS_SOURCES:
        return IsShown(element) && CanChooseSource();
    case FAN_FOCUS_DISCARD:
    case FAN_FOCUS_APPLY:
        return Fan.IsFanModified();
    default:
        return IsShown(element);
    }
}

bool FanNavigation::IsChosen(FanFocus element) const {
    return element == FanFocus{FAN_FOCUS_FAN_LIST, CurrentFan} ||
           element == FanFocus{FAN_FOCUS_MODES, Fan.PendingMode} ||
           element == FanFocus{FAN_FOCUS_SOURCES, Fan.PendingSource};
}

std::optional<FanFocus> FanNavigation::Step(FanFocus from, ActionCode key) const {
    switch (key) {
    case ACTION_LEFT:
        return Beside(from, -1);
    case ACTION_RIGHT:
        return Beside(from, 1);
    case ACTION_UP:
        return Above(from);
    case ACTION_DOWN:
        return Below(from);
    default:
        return std::nullopt;
    }
}

std::optional<FanFocus> FanNavigation::Beside(FanFocus from, int step) const {
    const FanFocus fanList{FAN_FOCUS_FAN_LIST, CurrentFan};
    const bool leftwards = step < 0;
    switch (from.Area) {
    case FAN_FOCUS_FAN_LIST:
        return leftwards ? std::nullopt : IfEnabled({FAN_FOCUS_MODES, FAN_MODE_ROW[0]});
    case FAN_FOCUS_MODES: {
        const auto place = std::ranges::find(FAN_MODE_ROW, from.Index) - std::begin(FAN_MODE_ROW) + step;
        if (place < 0) {
            return fanList;
        }
        return place < std::ssize(FAN_MODE_ROW) ? IfEnabled({FAN_FOCUS_MODES, FAN_MODE_ROW[place]}) : std::nullopt;
    }
    case FAN_FOCUS_SOURCES:
        return from.Index + step < 0 ? fanList : IfEnabled({FAN_FOCUS_SOURCES, from.Index + step});
    case FAN_FOCUS_POINTS:
        return from.Index == NO_FAN_POINT ? MIDDLE_POINT : IfEnabled({FAN_FOCUS_POINTS, from.Index + step});
    case FAN_FOCUS_DISCARD:
        return leftwards ? fanList : FanFocus{FAN_FOCUS_APPLY};
    case FAN_FOCUS_APPLY:
        return FanFocus{leftwards ? FAN_FOCUS_DISCARD : FAN_FOCUS_EXIT};
    case FAN_FOCUS_EXIT:
        return leftwards ? std::optional{IfEnabled({FAN_FOCUS_APPLY}).value_or(fanList)} : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<FanFocus> FanNavigation::Above(FanFocus from) const {
    switch (from.Area) {
    case FAN_FOCUS_FAN_LIST:
        return IfEnabled({FAN_FOCUS_FAN_LIST, from.Index - 1});
    case FAN_FOCUS_SOURCES:
        return ModeRow();
    case FAN_FOCUS_POINTS:
        return AboveGraph();
    case FAN_FOCUS_DISCARD:
    case FAN_FOCUS_APPLY:
    case FAN_FOCUS_EXIT:
        return GraphOr(AboveGraph());
    default:
        return std::nullopt;
    }
}

std::optional<FanFocus> FanNavigation::Below(FanFocus from) const {
    switch (from.Area) {
    case FAN_FOCUS_FAN_LIST:
        return IfEnabled({FAN_FOCUS_FAN_LIST, from.Index + 1});
    case FAN_FOCUS_MODES:
        return CanChooseSource() ? SourceRow() : GraphOr(BottomRow());
    case FAN_FOCUS_SOURCES:
        return GraphOr(BottomRow());
    case FAN_FOCUS_POINTS:
        return BottomRow();
    default:
        return std::nullopt;
    }
}

std::optional<FanFocus> FanNavigation::IfEnabled(FanFocus element) const {
    return IsEnabled(element) ? std::optional{element} : std::nullopt;
}

FanFocus FanNavigation::ModeRow() const {
    return {FAN_FOCUS_MODES, Fan.Mode().value_or(FAN_MODE_PERFORMANCE)};
}

FanFocus FanNavigation::SourceRow() const {
    return {FAN_FOCUS_SOURCES, Fan.Source().value_or(Fan.SourceCount - 1)};
}

FanFocus FanNavigation::BottomRow() const {
    return {Fan.IsFanModified() ? FAN_FOCUS_DISCARD : FAN_FOCUS_EXIT};
}

FanFocus FanNavigation::GraphOr(FanFocus other) const {
    return IfEnabled(MIDDLE_POINT).value_or(other);
}
