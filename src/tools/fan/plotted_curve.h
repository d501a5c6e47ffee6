// A fan curve on the plot, and the rules by which its five points move. It knows nothing of the screen but the plot.
#pragma once

#include "protocols/fan_info.h"
#include "tools/fan/fan_plot.h"

#include <span>

constexpr int FAN_POINT_COUNT = 5;
// P5, which is always at 100 %.
constexpr int FULL_SPEED_POINT = FAN_POINT_COUNT - 1;

struct FanLimits {
    int MaxTemp = FAN_SCALE_END;
    int MinP5Temp = 0;
    // Ascending.
    std::span<const UINT16> ExcludedTemps;
    std::span<const UINT16> ExcludedDuties;
};

struct FanPoint {
    int Temperature = 0;
    int Duty = 0;
    // While the point follows the pointer, this may lie between two values.
    Point Position;
};

enum class SnapDirection { Upwards, Downwards };

// The nearest value from 0 to `highest` that is not excluded: in the given direction if there is one, else in the
// other. The value itself if there is none at all.
int NextAllowedValue(int value, std::span<const UINT16> excluded, int highest, SnapDirection direction);

class PlottedCurve {
public:
    PlottedCurve(const FanCurve& curve, FanPlot plot, const FanLimits& limits = {});

    FanCurve Values() const;
    const FanPoint& operator[](int point) const { return Points[point]; }
    // The corners of the line, from 0 °C to 100 °C.
    std::array<Point, 8> Outline() const;

    // Goes as near to the target as the limits allow, and takes along the points that it passes, so that the curve
    // never falls. False if the point is there already.
    bool MoveFanPointTo(int point, Point target, SnapDirection direction = SnapDirection::Upwards);
    // After a drag: puts the point, and those that share a value with it, exactly on their values.
    void ResnapFanPoints(int point);
    // Where the point can go and still keep its distance from its neighbours.
    Rect ComputePointArea(int point) const;

private:
    int RightLimit() const;
    Point Confine(int point, Point target) const;
    void PlaceOnValues(FanPoint& point) const;
    void SnapFanPoint(FanPoint& point, SnapDirection direction) const;
    void PushNeighbourPoints(int point);

    std::array<FanPoint, FAN_POINT_COUNT> Points;
    FanPlot Plot;
    FanLimits Limits;
};
