/*
 * Checks the conversion between HSV and RGB both ways, and the mapping between a hue and a point
 * on the colour wheel. Out-of-range or undecidable input has to give an empty result.
 */
#include "tools/rgb/color_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(ColorMath, ConvertsInBothDirections) {
    const std::pair<Hsv, UINT32> cases[] = {
        {{0, 100, 100}, 0xFF0000},   {{30, 100, 100}, 0xFF7F00},  {{90, 100, 100}, 0x7FFF00},
        {{120, 100, 100}, 0x00FF00}, {{150, 100, 100}, 0x00FF7F}, {{210, 100, 100}, 0x007FFF},
        {{240, 100, 100}, 0x0000FF}, {{270, 100, 100}, 0x7F00FF}, {{330, 100, 100}, 0xFF007F},
        {{0, 0, 100}, 0xFFFFFF},     {{0, 0, 0}, 0x000000},       {{180, 50, 80}, 0x66CCCC},
    };
    for (const auto& [hsv, rgb] : cases) {
        // A refused conversion becomes 1, a colour the table does not hold, so it fails the
        // comparison.
        EXPECT_EQ(HsvToRgb(hsv).value_or(1).Value, rgb) << hsv.Hue;
        const Hsv back = RgbToHsv(rgb);
        // Bytes cannot hold every hue: 0xFF7F00 is 60 * 127 / 255 = 29.9 degrees, not 30.
        EXPECT_NEAR(back.Hue, hsv.Hue, 1);
        EXPECT_EQ(back.Saturation, hsv.Saturation);
        EXPECT_EQ(back.Value, hsv.Value);
    }
    // The hue is just below a full turn, 359.8, and must not come out as 360.
    EXPECT_EQ(RgbToHsv(0xFF0001), (Hsv{359, 100, 100}));
    EXPECT_FALSE(HsvToRgb({0, 101, 0}));
    EXPECT_FALSE(HsvToRgb({0, 0, 101}));
}

TEST(ColorMath, TheWheelTurnsCounterClockwiseFromRedAtTheRight) {
    constexpr Point CENTER{500, 400};
    for (int hue = 0; hue <= MAX_HUE; ++hue) {
        const double angle = hue * std::numbers::pi / 180;
        const Point point = WheelPoint({}, hue, 1000000);
        EXPECT_EQ(point, (Point{int(std::lround(std::cos(angle) * 1e6)), int(-std::lround(std::sin(angle) * 1e6))}));
        // Hues beside an axis are left out, since rounding may put their point on it.
        if (hue % 90 > 0 && hue % 90 < 89) {
            EXPECT_NEAR(HueFromPointer(CENTER, WheelPoint(CENTER, hue, 194)).value_or(-9), hue, 1);
        }
    }
    EXPECT_EQ(HueFromPointer(CENTER, {550, 350}), 45);
    EXPECT_EQ(HueFromPointer(CENTER, {450, 450}), 225);
    // Straight above or straight left of the centre there is no answer.
    EXPECT_FALSE(HueFromPointer(CENTER, {500, 300}));
    EXPECT_FALSE(HueFromPointer(CENTER, {300, 400}));
}

} // namespace
