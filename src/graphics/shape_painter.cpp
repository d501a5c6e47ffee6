#include "graphics/shape_painter.h"

namespace {

constexpr int TWO_BAND_RADIUS = 3;

constexpr bool Has(const Shape& shape, UINT32 flag) {
    return (shape.Style & flag) != 0;
}

constexpr BorderColor BorderOf(const Shape& shape) {
    return Has(shape, SHAPE_INNER_OUTLINE) ? shape.Inner : shape.Outline;
}

void DrawOutline(Surface surface, Rect area, const Shape& shape, int radius, BorderColor color) {
    if (!color) {
        return;
    }
    if (Has(shape, SHAPE_RECT)) {
        DrawRectOutline(surface, area, *color);
    } else if (Has(shape, SHAPE_ROUNDED)) {
        DrawRoundedRectOutline(surface, area, radius, *color);
    } else if (Has(shape, SHAPE_TOP_ROUNDED)) {
        DrawTopRoundedRectOutline(surface, area, radius, *color);
    } else if (Has(shape, SHAPE_BOTTOM_ROUNDED)) {
        DrawBottomRoundedRectOutline(surface, area, radius, *color);
    }
}

void PaintInterior(Surface surface, Rect area, const Shape& shape) {
    const BorderColor border = BorderOf(shape);
    const bool wholeArea = Has(shape, SHAPE_WHOLE_AREA);
    if (Has(shape, SHAPE_FLOOD)) {
        ScanlineFill(surface, area, shape.Fill, border);
    } else if (Has(shape, SHAPE_GRADIENT_B)) {
        PaintVerticalGradient(surface, area, {shape.Fill, shape.End, shape.Rows, border, wholeArea});
    } else if (Has(shape, SHAPE_GRADIENT_A)) {
        PaintHorizontalGradient(surface, area, {shape.Fill, shape.End, shape.Columns, border, wholeArea});
    } else if (Has(shape, SHAPE_STEP_DOWN)) {
        GradientFill(surface, area, shape.Fill, shape.Step, border, FillDirection::TopDown);
    } else if (Has(shape, SHAPE_STEP_UP)) {
        GradientFill(surface, area, shape.Fill, shape.Step, border, FillDirection::BottomUp);
    }
}

// Each painter has gradients of its own, and names the other's as the flags to ignore.
void PaintShape(Surface surface, Rect area, Shape shape, UINT32 ignoredFlags) {
    shape.Style &= ~ignoredFlags;
    if (Has(shape, SHAPE_SOLID)) {
        if (shape.Outline) {
            FillRect(surface, area, *shape.Outline);
        }
        return;
    }
    DrawOutline(surface, area, shape, shape.Radius, shape.Outline);
    if (Has(shape, SHAPE_INNER_OUTLINE)) {
        DrawOutline(surface, area.Inset(1), shape, shape.Radius - 1, shape.Inner);
    }
    PaintInterior(surface, area, shape);
}

constexpr UINT32 STEPPED_GRADIENTS = SHAPE_STEP_DOWN | SHAPE_STEP_UP;
constexpr UINT32 TWO_POINT_GRADIENTS = SHAPE_GRADIENT_A | SHAPE_GRADIENT_B;

void PaintBand(Surface band, Color start, Color end) {
    band.Fill(TransparentKey);
    PaintVerticalGradient(band, band.Bounds(), {.Start = start, .End = end, .WholeArea = true});
}

} // namespace

void ShapePainter(Surface surface, Rect area, const Shape& shape) {
    surface.Fill(ERASED_PIXEL);
    PaintShape(surface, area, shape, STEPPED_GRADIENTS);
}

Result<PixelBuffer> ShapePainter(Size bufferSize, Rect area, const Shape& shape) {
    PixelBuffer buffer = TRY(AllocatePixels(bufferSize));
    PaintShape(buffer, area, shape, STEPPED_GRADIENTS);
    return buffer;
}

void ShapePainterInto(Surface surface, const Shape& shape) {
    PaintShape(surface, surface.Bounds(), shape, TWO_POINT_GRADIENTS);
}

void PaintTwoBandFace(Surface surface, Size size, const TwoBandFace& face) {
    if (!surface.Bounds().Contains(Rect::Of(size))) {
        return;
    }
    const int middle = size.Height / 2;
    PaintBand(surface.Crop({0, 0, size.Width, middle}), face.TopStart, face.TopEnd);
    PaintBand(surface.Crop({0, middle, size.Width, size.Height - middle}), face.BottomStart, face.BottomEnd);
    PaintShape(surface, surface.Bounds(),
               {.Style = face.Style, .Radius = TWO_BAND_RADIUS, .Outline = face.Outline, .Inner = face.Inner},
               SHAPE_FLOOD | STEPPED_GRADIENTS | TWO_POINT_GRADIENTS);
}
