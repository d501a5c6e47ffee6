// The places, sizes and colours of the fan tuning screen.
#pragma once

#include "graphics/font_size.h"
#include "graphics/pixel.h"
#include "tools/fan/fan_plot.h"

constexpr Color FAN_ACCENT_COLOR = 0xFF9898;
constexpr Color FAN_TEXT_COLOR = 0xFAFAFA;

struct FanTuningLayout {
    constexpr FanPlot Plot() const {
        return {Rect::At(GraphPanel + Point{LabelMargin + GraphBorder, GraphBorder}, Graph)};
    }
    // The plot with its border.
    constexpr Rect PlotPanel() const { return Plot().Area.Inset(-GraphBorder); }

    // The corner of the duty labels, which stand left of the plot.
    Point GraphPanel;
    Size Graph;
    int GraphBorder;
    int LabelMargin;
    FontSize AxisFont;
    int ValuePanelY;
    FontSize ValueFont;

    Rect List;
    int ListGradientStart;
    Size ListButtonPad;
    int ListButtonInset;
    // The largest for the names of fans and sources.
    FontSize ListFont;
    int SourceGap;
    Rect Bar;

    int ModeRowY;
    int ModeRowHeight;
    int ModePadX;
    int ModePadY;
    int DividerWidth;
    FontSize ModeFont;
    FontSize ModeFocusFont;

    Rect Help;
    FontSize HelpFont;
    // The first of the three at the bottom.
    Rect CommandButton;
};

const FanTuningLayout& CurrentFanLayout();
