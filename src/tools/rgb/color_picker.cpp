#include "tools/rgb/color_picker.h"

#include "art/rgb.h"
#include "graphics/text_layers.h"
#include "tools/rgb/color_math.h"
#include "uefi/format.h"

namespace {

constexpr int SQUARE_CELLS = MAX_PERCENT + 1;
// One row for each value of a channel.
constexpr int COLUMN_HEIGHT = 256;
constexpr int COLUMN_TEXT_WIDTH = 40;
constexpr int COLUMN_TEXT_GAP = 8;
constexpr Color VALUE_COLOR = 0xFAFAFA;
constexpr Color NAME_COLOR = 0xA0A0A0;
constexpr Color UNLIT_RING = 0x2C2E35;

// The ring's hues are at full saturation, the rest of the wheel is grey.
bool IsHue(Pixel pixel) {
    constexpr int GREY_SPREAD = 64;
    const auto [low, high] = std::minmax({pixel.Red(), pixel.Green(), pixel.Blue()});
    return high - low > GREY_SPREAD;
}

constexpr struct {
    Artwork Column;
    StringView Name;
} CHANNELS[] = {{ART_RGB_RED_COLUMN, u"R"}, {ART_RGB_GREEN_COLUMN, u"G"}, {ART_RGB_BLUE_COLUMN, u"B"}};

void CenterOn(Button& button, Point center) {
    button.SetPosition(center - Rect::Of(button.Bounds().Extent()).Center());
}

} // namespace

EFI_STATUS RgbColorPicker::Initialize(ConstSurface face) {
    TRY(Wheel.Load(ART_RGB_WHEEL, Layout.Wheel));
    // A step of a drag then copies the wheel, and need not blend it again.
    TRY(LitBackdrop.CutFrom(face, Layout.Area));
    LitBackdrop.Stamp(Wheel);
    TRY(PaintGreyBackdrop(face));
    TRY(Swatch.Load(ART_RGB_SWATCH));
    HueCursor.SetFaces({ART_RGB_HUE_CURSOR, ART_RGB_HUE_CURSOR_HOVER});

    Square.Pixels = TRY(AllocatePixels({SQUARE_CELLS * Layout.Cell, SQUARE_CELLS * Layout.Cell}));
    Square.Blend = BLEND_OPAQUE;
    Square.CenterOn(WheelCenter());
    TRY(MarkerDot.Load(ART_RGB_MARKER_DOT));
    Marker.SetFaces({ART_RGB_MARKER, ART_RGB_MARKER_HOVER});

    for (UINTN channel = 0; channel < Sliders.size(); ++channel) {
        TRY(Sliders[channel].Column.Load(CHANNELS[channel].Column, Layout.Columns[channel]));
        Sliders[channel].Thumb.SetFaces({ART_RGB_SLIDER_THUMB, ART_RGB_SLIDER_THUMB_HOVER});
    }
    ShowColor(Lighting.CurrentZone().Light);
    return EFI_SUCCESS;
}

// The wheel of a zone that is off: the ring in grey, and a sign in the middle.
EFI_STATUS RgbColorPicker::PaintGreyBackdrop(ConstSurface face) {
    Sprite wheel;
    TRY(wheel.CopyOf(Wheel));
    wheel.Pixels.View().ForEachPixel([](Pixel& pixel) {
        if (IsHue(pixel)) {
            pixel.SetRgb(UNLIT_RING);
        }
    });
    Sprite sign;
    TRY(sign.Load(ART_RGB_WHEEL_OFF));
    sign.CenterOn(WheelCenter());
    TRY(GreyBackdrop.CutFrom(face, Layout.Area));
    GreyBackdrop.Stamp(wheel);
    GreyBackdrop.Stamp(sign);
    return EFI_SUCCESS;
}

void RgbColorPicker::ShowColor(Color color) {
    const Hsv hsv = RgbToHsv(color);
    Picked = color;
    ShowHue(hsv.Hue);
    PlaceMarker(Square.Position + Point{Layout.Cell * hsv.Saturation, Layout.Cell * (SQUARE_CELLS - hsv.Value)});
    PlaceSliders(color);
}

void RgbColorPicker::ShowHue(int hue) {
    const Point point = WheelPoint(WheelCenter(), hue, Layout.HueRadius);
    CenterOn(HueCursor, point);
    Swatch.CenterOn(point);
    Swatch.Recolor(Wheel.Pixels.View().At(point - Wheel.Position).value_or(0));
    PaintSquare(hue);
}

void RgbColorPicker::PaintSquare(int hue) {
    const Surface square = Square.Pixels;
    const int cell = Layout.Cell;
    for (int row = 0; row < SQUARE_CELLS; ++row) {
        const std::span<Pixel> line = square.Row(row * cell);
        for (int column = 0, x = 0; column < SQUARE_CELLS; ++column, x += cell) {
            std::fill_n(&line[x], cell, HsvToRgb({hue, column, MAX_PERCENT - row}).value_or(0));
        }
        for (int copy = 1; copy < cell; ++copy) {
            std::ranges::copy(line, square.Row(row * cell + copy).begin());
        }
    }
}

void RgbColorPicker::PlaceMarker(Point center) {
    CenterOn(Marker, center);
    MarkerDot.CenterOn(center);
}

void RgbColorPicker::PlaceSliders(Color color) {
    const UINT8 values[] = {color.Red(), color.Green(), color.Blue()};
    for (UINTN channel = 0; channel < Sliders.size(); ++channel) {
        Slider& slider = Sliders[channel];
        const Rect column = slider.Column.Area();
        slider.Value = values[channel];
        CenterOn(slider.Thumb, {column.Center().X, column.Y + COLUMN_HEIGHT - 1 - slider.Value});
    }
}

EFI_STATUS RgbColorPicker::Draw() {
    if (!Lighting.CurrentZone().On) {
        GreyBackdrop.Show();
        return EFI_SUCCESS;
    }
    LitBackdrop.Show();
    Swatch.Show();
    TRY(HueCursor.Draw());
    Square.Show();
    MarkerDot.Recolor(Picked);
    MarkerDot.Show();
    TRY(Marker.Draw());
    for (UINTN channel = 0; channel < Sliders.size(); ++channel) {
        TRY(DrawSlider(Sliders[channel], CHANNELS[channel].Name));
    }
    return EFI_SUCCESS;
}

EFI_STATUS RgbColorPicker::DrawSlider(Slider& slider, StringView name) const {
    slider.Column.Show();
    TRY(slider.Thumb.Draw());
    const Rect column = slider.Column.Area();
    const Size size{COLUMN_TEXT_WIDTH, Layout.ValueFont.Height + COLUMN_TEXT_GAP};
    const int left = column.Center().X - size.Width / 2;
    TRY(CreateTextLayer(Rect::At({left, column.Y - COLUMN_TEXT_GAP - size.Height}, size), name,
                        {Layout.ValueFont, TEXT_CENTER, NAME_COLOR}));
    return CreateTextLayer(Rect::At({left, column.Bottom() + COLUMN_TEXT_GAP}, size), Format(u"%d", slider.Value),
                           {Layout.ValueFont, TEXT_CENTER, VALUE_COLOR});
}

EFI_STATUS RgbColorPicker::HandleAction(ActionRecord& action) {
    if (!Lighting.CurrentZone().On) {
        return NOT_HANDLED;
    }
    if (HandleDrag(action)) {
        return EFI_SUCCESS;
    }
    if (action.Code() == ACTION_CLICK && action.IsPointerIn(Square.Area())) {
        PickFromSquare(action.Pointer.Position);
        if (Lighting.Selected) {
            StoreColor();
        }
        return EFI_SUCCESS;
    }
    const bool handled =
        OfferInTurn(action, {&Marker, &HueCursor, &Sliders[0].Thumb, &Sliders[1].Thumb, &Sliders[2].Thumb});
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

bool RgbColorPicker::HandleDrag(const ActionRecord& action) {
    const PointerState& pointer = action.Pointer;
    if (Grab.Drags(Marker, action)) {
        if (pointer.Moved) {
            PickFromSquare(pointer.Position);
            StoreColor();
        }
        return true;
    }
    if (Grab.Drags(HueCursor, action)) {
        if (const auto hue = HueFromPointer(WheelCenter(), pointer.Position); hue && pointer.Moved) {
            SetRgbHue(*hue);
        }
        return true;
    }
    for (Slider& slider : Sliders) {
        if (Grab.Drags(slider.Thumb, action)) {
            if (pointer.Moved) {
                DragSlider(slider, pointer.Position.Y);
            }
            return true;
        }
    }
    return false;
}

void RgbColorPicker::PickFromSquare(Point point) {
    const Rect square = Square.Area();
    point = {std::clamp(point.X, square.X, square.Right() - 1), std::clamp(point.Y, square.Y, square.Bottom() - 1)};
    PlaceMarker(point);
    Picked = Square.Pixels.View().At(point - square.Origin()).value_or(0);
}

void RgbColorPicker::SetRgbHue(int hue) {
    ShowHue(hue);
    PickFromSquare(MarkerDot.Area().Center());
    StoreColor();
}

void RgbColorPicker::DragSlider(Slider& slider, int y) {
    slider.Value = static_cast<UINT8>(std::clamp(slider.Column.Position.Y + COLUMN_HEIGHT - 1 - y, 0, 255));
    ShowColor(Color::FromRgb(Sliders[0].Value, Sliders[1].Value, Sliders[2].Value));
    StoreColor();
}

void RgbColorPicker::StoreColor() {
    Lighting.SetColor(Picked);
    PlaceSliders(Picked);
}
