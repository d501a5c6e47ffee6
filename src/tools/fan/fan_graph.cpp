/*
 * Paints the plot in two stages. Build puts the axis labels, the panel and its grid into the
 * window's picture once, keeps a view of that picture and a dimmed copy of the panel, and creates
 * one opaque layer. Draw then restores the layer's background from those two sources and paints
 * the curves, handles and value boxes over it, so it needs a Build before it. HandleArea places
 * the handles for painting as well as for hit tests, and both walk HandleZOrder, from opposite
 * ends.
 */
#include "tools/fan/fan_graph.h"

#include "art/fan_tuning.h"
#include "core/hii_strings.h"
#include "graphics/fitted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/panel_painters.h"
#include "graphics/shape_painter.h"
#include "graphics/text_metrics.h"
#include "strings/fan_tuning.h"
#include "tools/fan/fan_tuning_layout.h"
#include "uefi/format.h"
#include "widgets/overlay_layer.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

constexpr StringView DEGREES = u"°C";
constexpr StringView PERCENT = u"％";

constexpr Color INNER_OUTLINE_COLOR = 0xFED4D4;
constexpr Color PANEL_LIGHT_COLOR = 0x3A3A3A;
constexpr Color PANEL_DARK_COLOR = 0x1F1F1F;
constexpr Color PRESET_CURVE_COLOR = 0x5EC4FF;
constexpr Color PENDING_CURVE_COLOR = 0x90FF00;
constexpr Color MOVABLE_AREA_COLOR = 0x2BAAFF;
constexpr Color DIMMING_COLOR = 0x141414;
constexpr UINT8 DIMMING_ALPHA = 204;
constexpr Color FOCUSED_VALUE_COLOR = 0xFF0000;
constexpr Color ROSE_COLOR = 0xD88484;

constexpr int GRID_DEGREES = 5;
constexpr int GRID_PERCENT = 10;
constexpr int DUTY_LABEL_GAP = 6;
constexpr int DEGREES_LABEL_GAP = 10;
constexpr int BOX_PADDING = 4;

struct HandleFaces {
    Artwork Normal;
    Artwork Focus;
    Artwork Moving;
};

// Indexed by point, as is FOCUSED_TITLE_COLORS below.
constexpr HandleFaces HANDLE_FACES[FAN_POINT_COUNT] = {
    {ART_FAN_P1, ART_FAN_P1_FOCUS, ART_FAN_P1_MOVING}, {ART_FAN_P2, ART_FAN_P2_FOCUS, ART_FAN_P2_MOVING},
    {ART_FAN_P3, ART_FAN_P3_FOCUS, ART_FAN_P3_MOVING}, {ART_FAN_P4, ART_FAN_P4_FOCUS, ART_FAN_P4_MOVING},
    {ART_FAN_P5, ART_FAN_P5_FOCUS, ART_FAN_P5_MOVING},
};

constexpr Color FOCUSED_TITLE_COLORS[FAN_POINT_COUNT] = {FAN_TEXT_COLOR, 0x5A5A5A, 0x5A5A5A, FAN_TEXT_COLOR,
                                                         FAN_TEXT_COLOR};

void PaintAxisLabels(ScreenCanvas window, const FanTuningLayout& layout) {
    const FanPlot plot = layout.Plot();
    const Rect panel = layout.PlotPanel();
    // The box ends DUTY_LABEL_GAP short of the plot's border, so right-aligned duties stop there.
    // In the 1024 layout that is 207 + 50 - 6 = 251, with the border starting at 257.
    const Size label{layout.LabelMargin - DUTY_LABEL_GAP, layout.AxisFont.LinePitch()};
    const auto paint = [&](int x, int y, StringView text, UINT32 alignment) {
        PaintText(window.Pixels, window.Local(Rect::At({x, y}, label)), text, layout.AxisFont, FAN_TEXT_COLOR,
                  alignment);
    };
    // The unit stands one label height above the label of 100, whose box starts half a height
    // above its grid position.
    paint(layout.GraphPanel.X, plot.Area.Y - 3 * label.Height / 2, PERCENT, TEXT_RIGHT);
    for (const int duty : {100, 50, 0}) {
        paint(layout.GraphPanel.X, plot.YOf(duty) - label.Height / 2, Format(u"%3d", duty), TEXT_RIGHT);
    }
    const int top = panel.Bottom() + BOX_PADDING;
    for (const int temperature : {25, 50, 75, 100}) {
        paint(plot.XOf(temperature) - label.Width / 2, top, Format(u"%d", temperature), TEXT_CENTER);
    }
    // The unit must clear the label of 100, which is centred on the end of the scale and may stick
    // out past the panel. Half the width of "100 " reaches just beyond its right half; the larger
    // of the two positions wins.
    const int pastLastLabel = plot.XOf(FAN_SCALE_END) + StringPixelWidth(u"100 ", layout.AxisFont) / 2;
    paint(std::max(panel.Right() + DEGREES_LABEL_GAP, pastLastLabel), top, DEGREES, TEXT_LEFT);
}

EFI_STATUS PaintPanel(Surface panel, const FanTuningLayout& layout) {
    ShapePainter(panel, panel.Bounds(),
                 {.Style = SHAPE_RECT | SHAPE_INNER_OUTLINE | SHAPE_GRADIENT_A,
                  .Outline = FAN_ACCENT_COLOR,
                  .Inner = INNER_OUTLINE_COLOR,
                  .Fill = PANEL_LIGHT_COLOR,
                  .End = PANEL_DARK_COLOR});
    const FanPlot plot = layout.Plot();
    // The counts leave out both ends of a scale, where the border already lies: 100 / 10 - 1 = 9
    // duties and 100 / 5 - 1 = 19 temperatures. On a plot of 500 by 300 pixels the steps are 10 *
    // 3 = 30 and 5 * 5 = 25 pixels.
    return DrawGrid(panel, panel.Bounds().Inset(layout.GraphBorder),
                    {GRID_PERCENT * plot.PixelsPerPercent(), FAN_SCALE_END / GRID_PERCENT - 1, FAN_ACCENT_COLOR},
                    {GRID_DEGREES * plot.PixelsPerDegree(), FAN_SCALE_END / GRID_DEGREES - 1, INNER_OUTLINE_COLOR});
}

// The boxes share the width of the plot.
Rect ValueBoxArea(const FanTuningLayout& layout, int point) {
    const Rect panel = layout.PlotPanel();
    // Measured with 999 in place of the real value, so the width does not change while a point
    // moves.
    const int text = std::max(StringPixelWidth(Format(u"%s 999%s", OwnText(STR_FAN_TEMP), DEGREES), layout.ValueFont),
                              StringPixelWidth(Format(u"%s 999%s", OwnText(STR_FAN_PWM), PERCENT), layout.ValueFont));
    // The cap of a fifth of the panel keeps the five boxes from overlapping when the text is wide.
    const int width = std::min(text + 4 * BOX_PADDING, panel.Width / FAN_POINT_COUNT);
    // The free width is shared out between the boxes, so the first starts at the panel's left edge
    // and the last ends at its right edge. With a panel at 257, 504 wide, and boxes of 100, they
    // start at 257, 358, 459, 560 and 661, and the last ends at 761. The height holds the title,
    // the temperature and the duty.
    return {panel.X + point * (panel.Width - width) / (FAN_POINT_COUNT - 1), layout.ValuePanelY, width,
            3 * layout.ValueFont.LinePitch() + 2 * BOX_PADDING};
}

void PaintValueBox(Surface box, int index, const FanPoint& point, bool focused) {
    const FontSize font = CurrentFanLayout().ValueFont;
    const Rect title{0, 0, box.Width(), font.LinePitch() + 1};
    box.FillRgb(focused ? DIMMING_COLOR : PANEL_DARK_COLOR);
    FillRect(box, title, focused ? ROSE_COLOR : PANEL_LIGHT_COLOR);
    DrawRectOutline(box, box.Bounds(), focused ? FAN_TEXT_COLOR : FAN_ACCENT_COLOR);
    PaintText(box, title, Format(u"P%d", index + 1), font, focused ? FOCUSED_TITLE_COLORS[index] : FAN_TEXT_COLOR,
              TEXT_CENTER);

    const Color color = focused ? FOCUSED_VALUE_COLOR : FAN_ACCENT_COLOR;
    const Rect line{2 * BOX_PADDING, title.Bottom() + 2, box.Width() - 3 * BOX_PADDING, font.LinePitch()};
    PaintText(box, line, Format(u"%s %d%s", OwnText(STR_FAN_TEMP), point.Temperature, DEGREES), font, color);
    // The box of this point shows its temperature alone and leaves the third line blank.
    if (index != FULL_SPEED_POINT) {
        PaintText(box, line.Translated({0, line.Height}),
                  Format(u"%s  %d%s", OwnText(STR_FAN_PWM), point.Duty, PERCENT), font, color);
    }
}

EFI_STATUS PaintKeyHint(ScreenCanvas canvas) {
    const FanTuningLayout& layout = CurrentFanLayout();
    const FontSize font{layout.ValueFont.Width - 3, layout.ValueFont.Height - 3};
    const String lines[] = {OwnText(STR_FAN_HINT_SET), OwnText(STR_FAN_HINT_SELECT)};
    const Size size{std::max(StringPixelWidth(lines[0], font), StringPixelWidth(lines[1], font)) + 4 * BOX_PADDING,
                    2 * font.LinePitch() + 2 * BOX_PADDING};
    // The hint sits in the lower right corner of the plot. Its size follows the longer of the two
    // translated lines, and the box grows to the left and upwards from that corner.
    const Rect corner = layout.Plot().Area.Inset(BOX_PADDING);
    const Surface box = canvas.Crop(Rect::At({corner.Right() - size.Width, corner.Bottom() - size.Height}, size));
    ShapePainter(box, box.Bounds(),
                 {.Style = SHAPE_RECT | SHAPE_INNER_OUTLINE | SHAPE_GRADIENT_B,
                  .Outline = 0xD66464,
                  .Inner = 0xD66464,
                  .Fill = 0xDBADAD,
                  .End = ROSE_COLOR});
    return RenderTextBuffer(box, lines, {font, TEXT_CENTER | TEXT_BLEND, 0x1E1E1E});
}

} // namespace

// One image gives the size for all handles, so the artwork of every point and state has to share
// this extent. Otherwise handles would be painted off centre and hit tests would miss part of
// them.
Size FanGraph::HandleSize() {
    return CachedImage(ART_FAN_P5).Extent();
}

Rect FanGraph::HandleArea(const FanPoint& point) {
    const Size size = HandleSize();
    // Centres the handle on the point; with an odd size the spare pixel falls to the right and
    // below.
    return Rect::At(point.Position - Point{size.Width / 2, size.Height / 2}, size);
}

EFI_STATUS FanGraph::Build(ScreenCanvas window) {
    const FanTuningLayout& layout = CurrentFanLayout();
    const Rect panel = layout.PlotPanel();
    PaintAxisLabels(window, layout);
    TRY(PaintPanel(window.Crop(panel), layout));
    // The copy has to follow PaintPanel, or the grid would be missing from it. Tinting it once
    // here leaves a plain copy for each step of a drag.
    DimmedPanel = TRY(PixelBuffer::CopyOf(window.Crop(panel)));
    Tint(DimmedPanel, DIMMING_COLOR, DIMMING_ALPHA);

    for (int point = 0; point < FAN_POINT_COUNT; ++point) {
        ValueBoxes[point] = ValueBoxArea(layout, point);
    }
    // The layer reaches half a handle beyond the panel, so a handle on the border is not cut off.
    // The first value box is enough for the union: all five share its row and height and stay
    // within the panel's width.
    const Rect area = panel.Inset(-HandleSize().Height / 2).Union(ValueBoxes[0]);
    // This is a view of the window's pixels and not a copy, which is why they have to outlast the
    // drawing.
    Backdrop = window.Crop(area);
    // The layer can be opaque because PaintBackdrop fills all of it before anything else is drawn.
    Picture = TRY(CreateOverlayLayer(area, BLEND_OPAQUE));
    return EFI_SUCCESS;
}

EFI_STATUS FanGraph::Draw(const FanTuningRecord& fan, FanFocus focus) {
    Picture->Visible = true;
    PaintBackdrop(focus.Area == FAN_FOCUS_MOVING);
    if (fan.IsCustomized()) {
        // An index outside the graph counts fans, modes or sources. Passed on as it is, the focus
        // on the third fan in the list would light the third handle and its value box.
        return PaintCustomCurve(fan, focus.IsInGraph() ? focus : FanFocus{FAN_FOCUS_POINTS, NO_FAN_POINT});
    }
    // A preset cannot be edited, so it gets neither handles nor boxes; those of an earlier draw
    // are gone with the restored backdrop.
    PaintCurve({fan.PresetCurve(), CurrentFanLayout().Plot()}, PRESET_CURVE_COLOR);
    return EFI_SUCCESS;
}

// The panel is most of the picture, and is copied only once.
void FanGraph::PaintBackdrop(bool dimmed) {
    const Surface picture = Picture->Pixels;
    const Rect panel = Canvas().Local(CurrentFanLayout().PlotPanel());
    // Full-width strips above and below the panel, and one on each side of it. With the panel they
    // cover the layer without overlap, so nothing of the previous draw shows through.
    const Rect margins[] = {{0, 0, picture.Width(), panel.Y},
                            {0, panel.Y, panel.X, panel.Height},
                            Rect::FromEdges(panel.Right(), panel.Y, picture.Width(), panel.Bottom()),
                            Rect::FromEdges(0, panel.Bottom(), picture.Width(), picture.Height())};
    for (const Rect margin : margins) {
        picture.Copy(Backdrop.Crop(margin), margin.Origin());
    }
    // The dimmed copy holds just the panel, while the backdrop spans the layer and has to be
    // cropped to it. The const view gives both branches the same type.
    picture.Copy(dimmed ? std::as_const(DimmedPanel).View() : Backdrop.Crop(panel), panel.Origin());
}

EFI_STATUS FanGraph::PaintCustomCurve(const FanTuningRecord& fan, FanFocus focus) {
    const ScreenCanvas canvas = Canvas();
    const Rect panel = CurrentFanLayout().PlotPanel();
    const bool moving = focus.Area == FAN_FOCUS_MOVING;
    if (moving) {
        // The point's area is in screen coordinates and the cropped surface starts at the panel's
        // corner, hence the shift.
        DrawRectOutline(canvas.Crop(panel), fan.Curve.ComputePointArea(focus.Index).Translated(-panel.Origin()),
                        MOVABLE_AREA_COLOR);
    }
    // The saved curve goes first, so the pending one hides it wherever the two agree. During a
    // move its colour is mixed with the dimming colour at the panel's own alpha, so it recedes as
    // the grid does.
    PaintCurve(fan.SavedCurve, moving ? BlendPixel(DIMMING_COLOR, FAN_TEXT_COLOR, DIMMING_ALPHA) : FAN_TEXT_COLOR);
    PaintCurve(fan.Curve, PENDING_CURVE_COLOR);
    if (!moving && focus.Index != NO_FAN_POINT) {
        // Painted after the curves and before the handles, so a handle in that corner stays
        // visible over the hint.
        TRY(PaintKeyHint(canvas));
    }
    PaintHandles(fan.Curve, focus);
    for (int point = 0; point < FAN_POINT_COUNT; ++point) {
        PaintValueBox(canvas.Crop(ValueBoxes[point]), point, fan.Curve[point], point == focus.Index);
    }
    return EFI_SUCCESS;
}

// With a broad pen: a line of one pixel would be lost in the grid.
void FanGraph::PaintCurve(const PlottedCurve& curve, Color color) {
    const Rect panel = CurrentFanLayout().PlotPanel();
    const Surface surface = Canvas().Crop(panel);
    const auto corners = curve.Outline();
    // The curve is drawn five times: shifted by one pixel to each side first, and in its true
    // place last, so that the exact line ends up on top.
    for (const Point nib : {Point{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}}) {
        // Also turns the corners' screen coordinates into those of the panel's surface.
        const Point shift = nib - panel.Origin();
        for (UINTN corner = 1; corner < corners.size(); ++corner) {
            DrawAntiAliasedLine(surface, corners[corner - 1] + shift, corners[corner] + shift, color);
        }
    }
}

void FanGraph::PaintHandles(const PlottedCurve& curve, FanFocus focus) {
    const ScreenCanvas canvas = Canvas();
    for (const int point : HandleZOrder) {
        const HandleFaces& faces = HANDLE_FACES[point];
        // With NO_FAN_POINT as the focus no index matches, and all handles keep their normal face.
        const Artwork& lit = focus.Area == FAN_FOCUS_MOVING ? faces.Moving : faces.Focus;
        const ImageRecord& image = CachedImage(point == focus.Index ? lit : faces.Normal);
        BlendLayerInto(canvas.Pixels, image.Pixels, canvas.Local(HandleArea(curve[point])).Origin(),
                       BlendModeOf(image));
    }
}

int FanGraph::HandleAt(const PlottedCurve& curve, Point position) const {
    // Painting runs from the bottom to the top, so the search runs backwards: where handles
    // overlap, the one the user sees is found first.
    for (const int point : HandleZOrder | std::views::reverse) {
        if (HandleArea(curve[point]).Contains(position)) {
            return point;
        }
    }
    return NO_FAN_POINT;
}

void FanGraph::RaiseHandle(int point) {
    // Moves the point to the end and keeps the order of the others: raising 1 in {0, 1, 2, 3, 4}
    // gives {0, 2, 3, 4, 1}. NO_FAN_POINT is not in the list and changes nothing, which
    // MoveFocusTo relies on.
    if (const auto place = std::ranges::find(HandleZOrder, point); place != HandleZOrder.end()) {
        std::rotate(place, place + 1, HandleZOrder.end());
    }
}
