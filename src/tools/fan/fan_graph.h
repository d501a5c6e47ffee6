// The graph of the fan tuning screen: the curve, its handles, and the boxes with their values. All that changes is
// painted into one layer, which is all that a step of a drag has to show.
#pragma once

#include "graphics/layer.h"
#include "tools/fan/fan_focus.h"
#include "tools/fan/screen_canvas.h"

class FanGraph {
public:
    static Size HandleSize();
    static Rect HandleArea(const FanPoint& point);

    // Paints the axes and the grid into the window, whose picture must outlast the drawing.
    EFI_STATUS Build(ScreenCanvas window);
    EFI_STATUS Draw(const FanTuningRecord& fan, FanFocus focus);

    // The topmost, or NO_FAN_POINT.
    int HandleAt(const PlottedCurve& curve, Point position) const;
    void RaiseHandle(int point);

private:
    ScreenCanvas Canvas() { return {Picture->Pixels, Picture->Position}; }
    void PaintBackdrop(bool dimmed);
    void PaintCurve(const PlottedCurve& curve, Color color);
    EFI_STATUS PaintCustomCurve(const FanTuningRecord& fan, FanFocus focus);
    void PaintHandles(const PlottedCurve& curve, FanFocus focus);

    LayerPtr Picture;
    ConstSurface Backdrop;
    // The plot as it looks while a point moves.
    PixelBuffer DimmedPanel;
    std::array<Rect, FAN_POINT_COUNT> ValueBoxes;
    // Bottom first.
    std::array<int, FAN_POINT_COUNT> HandleZOrder{0, 1, 2, 3, 4};
};
