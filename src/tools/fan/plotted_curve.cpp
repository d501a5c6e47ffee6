#include "tools/fan/plotted_curve.h"

#include <algorithm>

namespace {

constexpr int NEIGHBOUR_DISTANCE_DEGREES = 5;
constexpr int THINNEST_AREA = 2;

int AboveExcluded(std::span<const UINT16> excluded) {
    return excluded.empty() ? 0 : excluded.back() + 1;
}

// Gives the follower those values of the leader in which it lies on the wrong side. `side` is -1 for a point before
// the leader and 1 for one after it. False if it is in order.
bool Follow(FanPoint& follower, const FanPoint& leader, int side) {
    const bool passedInTemperature = (follower.Position.X - leader.Position.X) * side < 0;
    const bool passedInDuty = (leader.Position.Y - follower.Position.Y) * side < 0;
    if (passedInTemperature) {
        follower.Temperature = leader.Temperature;
        follower.Position.X = leader.Position.X;
    }
    if (passedInDuty) {
        follower.Duty = leader.Duty;
        follower.Position.Y = leader.Position.Y;
    }
    return passedInTemperature || passedInDuty;
}

} // namespace

int NextAllowedValue(int value, std::span<const UINT16> excluded, int highest, SnapDirection direction) {
    const int preferred = direction == SnapDirection::Upwards ? 1 : -1;
    for (const int step : {preferred, -preferred}) {
        for (int candidate = value; candidate >= 0 && candidate <= highest; candidate += step) {
            if (!std::ranges::contains(excluded, candidate)) {
                return candidate;
            }
        }
    }
    return value;
}

PlottedCurve::PlottedCurve(const FanCurve& curve, FanPlot plot, const FanLimits& limits) : Plot{plot}, Limits{limits} {
    for (int index = 0; index < FAN_POINT_COUNT; ++index) {
        FanPoint& point = Points[index];
        point.Temperature = curve.Temperatures[index];
        point.Duty = index == FULL_SPEED_POINT ? FAN_SCALE_END : curve.Duties[index];
        PlaceOnValues(point);
    }
}

FanCurve PlottedCurve::Values() const {
    FanCurve curve{};
    std::ranges::transform(Points, curve.Temperatures.begin(), &FanPoint::Temperature);
    std::ranges::transform(std::span{Points}.first(curve.Duties.size()), curve.Duties.begin(), &FanPoint::Duty);
    return curve;
}

std::array<Point, 8> PlottedCurve::Outline() const {
    const auto& [p1, p2, p3, p4, p5] = Points;
    const Point start{Plot.XOf(0), p1.Position.Y};
    const Point belowP5{p5.Position.X, p4.Position.Y};
    const Point end{Plot.XOf(FAN_SCALE_END), p5.Position.Y};
    return {start, p1.Position, p2.Position, p3.Position, p4.Position, belowP5, p5.Position, end};
}

bool PlottedCurve::MoveFanPointTo(int point, Point target, SnapDirection direction) {
    const Point position = Confine(point, target);
    FanPoint& moved = Points[point];
    if (position == moved.Position) {
        return false;
    }
    moved = {Plot.TemperatureAt(position.X), Plot.DutyAt(position.Y), position};
    if (point != FULL_SPEED_POINT) {
        SnapFanPoint(moved, direction);
    }
    PushNeighbourPoints(point);
    return true;
}

// The last column that still belongs to the highest temperature.
int PlottedCurve::RightLimit() const {
    return Limits.MaxTemp >= FAN_SCALE_END ? Plot.XOf(FAN_SCALE_END) : Plot.XOf(Limits.MaxTemp + 1) - 1;
}

Point PlottedCurve::Confine(int point, Point target) const {
    const bool isFullSpeed = point == FULL_SPEED_POINT;
    const int left = Plot.XOf(isFullSpeed ? Limits.MinP5Temp : 0);
    const int bottom = Plot.YOf(isFullSpeed ? FAN_SCALE_END : 0);
    return {std::min(std::max(target.X, left), RightLimit()), std::clamp(target.Y, Plot.YOf(FAN_SCALE_END), bottom)};
}

void PlottedCurve::PlaceOnValues(FanPoint& point) const {
    point.Position = {Plot.XOf(point.Temperature), Plot.YOf(point.Duty)};
}

void PlottedCurve::SnapFanPoint(FanPoint& point, SnapDirection direction) const {
    const int hottest = Plot.TemperatureAt(RightLimit());
    const int temperature = NextAllowedValue(point.Temperature, Limits.ExcludedTemps, hottest, direction);
    const int duty = NextAllowedValue(point.Duty, Limits.ExcludedDuties, FAN_SCALE_END, direction);
    if (temperature != point.Temperature || duty != point.Duty) {
        point.Temperature = temperature;
        point.Duty = duty;
        PlaceOnValues(point);
    }
}

// On both sides, whichever way the point was sent: leaving an excluded value can take it the other way.
void PlottedCurve::PushNeighbourPoints(int point) {
    for (const int side : {-1, 1}) {
        int next = point + side;
        while (next >= 0 && next < FAN_POINT_COUNT && Follow(Points[next], Points[point], side)) {
            next += side;
        }
    }
}

void PlottedCurve::ResnapFanPoints(int point) {
    // P5 stands for the corner below it as well, and is compared by that corner's duty.
    const auto dutyOf = [this](int index) { return Points[std::min(index, FULL_SPEED_POINT - 1)].Duty; };
    for (int index = 0; index < FAN_POINT_COUNT; ++index) {
        if (Points[index].Temperature == Points[point].Temperature || dutyOf(index) == dutyOf(point)) {
            PlaceOnValues(Points[index]);
        }
    }
}

Rect PlottedCurve::ComputePointArea(int point) const {
    const Point distance{NEIGHBOUR_DISTANCE_DEGREES * Plot.PixelsPerDegree(), 0};
    const Point lowest{Plot.XOf(AboveExcluded(Limits.ExcludedTemps)), Plot.YOf(AboveExcluded(Limits.ExcludedDuties))};
    const Point from = point == 0 ? lowest : Points[point - 1].Position + distance;
    Rect area;
    if (point == FULL_SPEED_POINT) {
        const int top = Plot.YOf(FAN_SCALE_END);
        area = Rect::FromEdges(std::max(Plot.XOf(Limits.MinP5Temp), from.X), top, RightLimit(), top);
    } else {
        const Point to = Points[point + 1].Position - distance;
        area = Rect::FromEdges(from.X, to.Y, to.X + 1, from.Y + 1);
    }
    area.Width = std::clamp(area.Width, THINNEST_AREA, Plot.Area.Width);
    area.Height = std::clamp(area.Height, THINNEST_AREA, Plot.Area.Height);
    return area;
}
