#include "tools/rgb/color_math.h"

#include <array>

namespace {

constexpr INT64 THOUSAND = 1000;
constexpr INT64 MILLION = THOUSAND * THOUSAND;
constexpr int QUADRANT = 90;
constexpr int SECTOR = 60;

// In millionths.
struct TrigRow {
    INT32 Cosine;
    INT32 Sine;
    // 0 where there is none.
    INT32 Tangent;
};

consteval double SineOfDegrees(int degrees) {
    const double angle = degrees * 3.14159265358979323846 / 180;
    double sum = 0;
    double term = angle;
    for (int power = 1; power < 60; power += 2) {
        sum += term;
        term *= -angle * angle / ((power + 1) * (power + 2));
    }
    return sum;
}

consteval INT32 InMillionths(double value) {
    return static_cast<INT32>(value * MILLION + (value < 0 ? -0.5 : 0.5));
}

consteval std::array<TrigRow, MAX_HUE + 1> MakeTrigTable() {
    std::array<TrigRow, MAX_HUE + 1> table{};
    for (int degree = 0; degree <= MAX_HUE; ++degree) {
        const double sine = SineOfDegrees(degree);
        const double cosine = SineOfDegrees(QUADRANT - degree);
        const bool upright = degree % (2 * QUADRANT) == QUADRANT;
        table[degree] = {InMillionths(cosine), InMillionths(sine), upright ? 0 : InMillionths(sine / cosine)};
    }
    return table;
}

constexpr auto RgbTrigTable = MakeTrigTable();
static_assert(RgbTrigTable[30].Sine == 500000 && RgbTrigTable[225].Tangent == 1000000);
static_assert(RgbTrigTable[269].Tangent == 57289962 && RgbTrigTable[359].Cosine == 999848);

constexpr int InThousandths(UINT8 channel) {
    return (channel * 1000 + 127) / 255;
}

} // namespace

std::optional<Color> HsvToRgb(Hsv color) {
    if (color.Saturation > MAX_PERCENT || color.Value > MAX_PERCENT) {
        return std::nullopt;
    }
    const int sector = color.Hue / SECTOR;
    const INT64 fraction = THOUSAND * color.Hue / SECTOR - THOUSAND * sector;
    // The value, less that share of the saturation.
    const auto level = [&](INT64 thousandths) {
        return static_cast<UINT32>((MILLION - thousandths * 10 * color.Saturation) * 10 * color.Value * 255 /
                                   (MILLION * THOUSAND));
    };
    const UINT32 most = level(0);
    const UINT32 least = level(THOUSAND);
    const UINT32 falling = level(fraction);
    const UINT32 rising = level(THOUSAND - fraction);
    switch (sector) {
    case 1:
        return Color::FromRgb(falling, most, least);
    case 2:
        return Color::FromRgb(least, most, rising);
    case 3:
        return Color::FromRgb(least, falling, most);
    case 4:
        return Color::FromRgb(rising, least, most);
    case 5:
        return Color::FromRgb(most, least, falling);
    default:
        return Color::FromRgb(most, rising, least);
    }
}

Hsv RgbToHsv(Color color) {
    const int red = InThousandths(color.Red());
    const int green = InThousandths(color.Green());
    const int blue = InThousandths(color.Blue());
    const int most = std::max({red, green, blue});
    const int spread = most - std::min({red, green, blue});
    const int value = (most + 5) / 10;
    if (spread == 0) {
        return {.Value = value};
    }
    int hue = 0;
    if (most == red) {
        hue = (green - blue) * SECTOR / spread + (green < blue ? 6 * SECTOR : 0);
    } else if (most == green) {
        hue = (blue - red) * SECTOR / spread + 2 * SECTOR;
    } else {
        hue = (red - green) * SECTOR / spread + 4 * SECTOR;
    }
    return {std::min(hue, MAX_HUE), spread * MAX_PERCENT / most, value};
}

Point WheelPoint(Point center, int hue, int radius) {
    const auto scaled = [radius](INT64 millionths) { return static_cast<int>(millionths * radius / MILLION); };
    return center + Point{scaled(RgbTrigTable[hue].Cosine), -scaled(RgbTrigTable[hue].Sine)};
}

std::optional<int> HueFromPointer(Point center, Point pointer) {
    const int right = pointer.X - center.X;
    const int up = center.Y - pointer.Y;
    if (right == 0 || up == 0) {
        return std::nullopt;
    }
    const int axis = (up > 0 ? 0 : 2 * QUADRANT) + ((up > 0) == (right > 0) ? 0 : QUADRANT);
    const INT64 tangent = up * MILLION / right;
    for (int hue = axis + 1; hue < axis + QUADRANT; ++hue) {
        if (RgbTrigTable[hue].Tangent >= tangent) {
            return hue;
        }
    }
    return std::nullopt;
}
