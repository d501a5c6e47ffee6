/*
 * Holds two constant tables of screen coordinates, one for wide screens and one for the others,
 * and picks between them on every call. The plot's own position is not stored but derived from
 * GraphPanel, LabelMargin and GraphBorder.
 */
#include "tools/fan/fan_tuning_layout.h"

#include "graphics/graphic_screen_context.h"

namespace {

// Both sides of Graph have to be multiples of FAN_SCALE_END, or whole pixels per unit would not
// fill the plot. Here 500 / 100 = 5 pixels per degree and 300 / 100 = 3 per percent.
constexpr FanTuningLayout gFanLayout1024{
    .GraphPanel = {207, 260},
    .Graph = {500, 300},
    .GraphBorder = 2,
    .LabelMargin = 50,
    .AxisFont = {14, 14},
    .ValuePanelY = 595,
    .ValueFont = {14, 14},
    .List = {0, 150, 200, 480},
    .ListGradientStart = 80,
    .ListButtonPad = {10, 10},
    .ListButtonInset = 15,
    .ListFont = {18, 18},
    .SourceGap = 10,
    .Bar = {200, 150, 7, 480},
    .ModeRowY = 130,
    .ModeRowHeight = 55,
    .ModePadX = 10,
    .ModePadY = 2,
    .DividerWidth = 3,
    .ModeFont = {21, 21},
    .ModeFocusFont = {23, 23},
    .Help = {810, 260, 200, 300},
    .HelpFont = {16, 16},
    .CommandButton = {690, 685, 90, 30},
};

// The same rule gives 9 pixels per degree and 4 per percent.
constexpr FanTuningLayout gFanLayout1920{
    .GraphPanel = {367, 360},
    .Graph = {900, 400},
    .GraphBorder = 2,
    .LabelMargin = 80,
    .AxisFont = {26, 26},
    .ValuePanelY = 830,
    .ValueFont = {20, 20},
    .List = {0, 210, 360, 780},
    .ListGradientStart = 150,
    .ListButtonPad = {60, 15},
    .ListButtonInset = 15,
    .ListFont = {28, 28},
    .SourceGap = 30,
    .Bar = {360, 210, 7, 780},
    .ModeRowY = 170,
    .ModeRowHeight = 80,
    .ModePadX = 60,
    .ModePadY = 4,
    .DividerWidth = 6,
    .ModeFont = {36, 36},
    .ModeFocusFont = {38, 38},
    .Help = {1460, 360, 400, 420},
    .HelpFont = {24, 24},
    .CommandButton = {1242, 950, 176, 48},
};

} // namespace

const FanTuningLayout& CurrentFanLayout() {
    return CurrentLayout().IsWide() ? gFanLayout1920 : gFanLayout1024;
}
