/*
 * Checks the fan curve without a screen: how values turn into pixels, how a dragged point snaps
 * back to whole values, and how it pushes its neighbours. The tests share one plot, one usual
 * curve and one set of limits, and At converts a temperature and a duty into the expected pixel.
 */
#include "tools/fan/plotted_curve.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

// Five pixels to the degree and three to the percent; zero is at (259, 561).
constexpr FanPlot PLOT{{259, 262, 500, 300}};
constexpr FanCurve USUAL{{30, 40, 50, 60, 70}, {20, 30, 40, 50}};
enum { P1, P2, P3, P4, P5 };

// Excludes the temperatures 0 to 19, which makes 20 the lowest that a moved point can take.
constexpr auto BELOW_20 = [] {
    std::array<UINT16, 20> values{};
    std::iota(values.begin(), values.end(), 0);
    return values;
}();
constexpr FanLimits LIMITS{.MaxTemp = 90, .MinP5Temp = 45, .ExcludedTemps = BELOW_20};

constexpr Point At(int temperature, int duty) {
    return {259 + 5 * temperature, 561 - 3 * duty};
}

TEST(PlottedCurve, IsFlatBeforeP1AndJumpsToFullSpeedAtP5) {
    const std::array expected{At(0, 20),  At(30, 20), At(40, 30),  At(50, 40),
                              At(60, 50), At(70, 50), At(70, 100), At(100, 100)};
    EXPECT_EQ(PlottedCurve(USUAL, PLOT).Outline(), expected);
    // Stored values above the scale are drawn at its end, so 255 lands at 100.
    EXPECT_EQ(PlottedCurve({{255, 255, 255, 255, 255}, {255, 255, 255, 255}}, PLOT)[P1].Position, At(100, 100));
}

TEST(PlottedCurve, APointStaysWithinItsLimitsAndTakesAlongThoseThatItPasses) {
    const struct {
        int Moved;
        Point Target;
        FanCurve Expected;
    } cases[] = {
        {P3, At(45, 35) + Point{4, -2}, {{30, 40, 45, 60, 70}, {20, 30, 35, 50}}},
        {P3, At(25, 40), {{25, 25, 25, 60, 70}, {20, 30, 40, 50}}},
        {P3, At(50, 25), {{30, 40, 50, 60, 70}, {20, 25, 25, 50}}},
        {P2, At(40, 80), {{30, 40, 50, 60, 70}, {20, 80, 80, 80}}},
        {P2, At(35, 45), {{30, 35, 50, 60, 70}, {20, 45, 45, 50}}},
        {P4, {5000, -5000}, {{30, 40, 50, 90, 90}, {20, 30, 40, 100}}},
        {P1, {-5000, 5000}, {{20, 40, 50, 60, 70}, {0, 30, 40, 50}}},
        {P5, At(0, 0), {{30, 40, 45, 45, 45}, {20, 30, 40, 50}}},
    };
    for (const auto& [moved, target, expected] : cases) {
        PlottedCurve curve{USUAL, PLOT, LIMITS};
        EXPECT_TRUE(curve.MoveFanPointTo(moved, target));
        EXPECT_EQ(curve.Values().Temperatures, expected.Temperatures);
        EXPECT_EQ(curve.Values().Duties, expected.Duties);
    }
    PlottedCurve curve{USUAL, PLOT, LIMITS};
    // The result tells whether a value has changed. P5 has no duty of its own, so moving it
    // straight down changes nothing.
    EXPECT_FALSE(curve.MoveFanPointTo(P2, At(40, 30)));
    EXPECT_FALSE(curve.MoveFanPointTo(P5, At(70, 60)));
}

TEST(PlottedCurve, ExcludedValuesAreSkippedWithoutLeavingTheScale) {
    using enum SnapDirection;
    const UINT16 excluded[] = {0, 1, 40, 41, 42, 50, 99, 100};
    // When the excluded run reaches the end of the scale, the search turns round: 1 going down
    // gives 2, and 99 going up gives 98, as 100 is excluded too.
    for (const auto& [value, direction, expected] :
         {std::tuple{39, Upwards, 39}, {40, Upwards, 43}, {42, Downwards, 39}, {1, Downwards, 2}, {99, Upwards, 98}}) {
        EXPECT_EQ(NextAllowedValue(value, excluded, 100, direction), expected) << value;
    }
}

TEST(PlottedCurve, LeavingAnExcludedValueDoesNotMakeTheCurveFall) {
    PlottedCurve curve{{{10, 15, 50, 60, 70}, USUAL.Duties}, PLOT, LIMITS};
    // P1 finds nothing allowed below 9 and turns up to 20. P2, still at 15, would then lie before
    // it and has to be taken along.
    curve.MoveFanPointTo(P1, At(9, 20), SnapDirection::Downwards);
    EXPECT_EQ(curve.Values().Temperatures, (std::array<UINT8, 5>{20, 20, 50, 60, 70}));
}

TEST(PlottedCurve, EveryDragEndsWithARisingCurveThatLiesOnItsValues) {
    // The default seed gives the same drags on each run, so a failure can be repeated.
    std::minstd_rand random;
    PlottedCurve curve{USUAL, PLOT, LIMITS};
    for (int drag = 0; drag < 2000; ++drag) {
        const int point = random() % FAN_POINT_COUNT;
        // The targets run from 200 to 819 across and from 230 to 589 down, past the plot on all
        // four sides.
        curve.MoveFanPointTo(point, {200 + int(random() % 620), 230 + int(random() % 360)});
        // A dragged point may rest between two values until it is snapped; without this the
        // outline could differ from one drawn from the values.
        curve.ResnapFanPoints(point);
        const FanCurve values = curve.Values();
        ASSERT_TRUE(std::ranges::is_sorted(values.Temperatures) && std::ranges::is_sorted(values.Duties));
        ASSERT_EQ(curve.Outline(), PlottedCurve(values, PLOT).Outline());
    }
}

TEST(PlottedCurve, TheMovableAreaKeepsFiveDegreesFromTheNeighbours) {
    const PlottedCurve curve{USUAL, PLOT, LIMITS};
    // P1 may go from 20 degrees to 35, five before P2, which is 15 * 5 + 1 = 76 pixels. Its duty
    // runs from 0 to the 30 of P2, or 91 pixels.
    EXPECT_EQ(curve.ComputePointArea(P1), Rect::At(At(20, 30), {76, 91}));
    EXPECT_EQ(curve.ComputePointArea(P3), Rect::At(At(45, 50), {51, 61}));
    EXPECT_EQ(curve.ComputePointArea(P4), Rect::At(At(55, 100), {51, 181}));
    EXPECT_EQ(curve.ComputePointArea(P5), Rect::At(At(65, 100), {129, 2}));
}

} // namespace
