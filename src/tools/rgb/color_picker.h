// The hue wheel with its square of saturation and value, and the sliders for red, green and blue. While the current
// zone is off it is only a grey wheel.
#pragma once

#include "tools/rgb/lighting.h"
#include "tools/rgb/pointer_grab.h"
#include "tools/rgb/rgb_layout.h"
#include "tools/rgb/sprite.h"

class RgbColorPicker : public Object {
public:
    RgbColorPicker(const RgbColorLayout& layout, RgbLighting& lighting, PointerGrab& grab)
        : Layout{layout}, Lighting{lighting}, Grab{grab} {}

    // The face is the screen's background, on which the picker stands.
    EFI_STATUS Initialize(ConstSurface face);
    // Wipes what it drew before.
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Moves every handle to the colour, and sends nothing.
    void ShowColor(Color color);

private:
    struct Slider {
        Sprite Column;
        Button Thumb;
        UINT8 Value = 0;
    };

    Point WheelCenter() const { return Wheel.Area().Center(); }
    void ShowHue(int hue);
    void PaintSquare(int hue);
    void PlaceMarker(Point center);
    void PlaceSliders(Color color);
    EFI_STATUS PaintGreyBackdrop(ConstSurface face);
    EFI_STATUS DrawSlider(Slider& slider, StringView name) const;

    bool HandleDrag(const ActionRecord& action);
    void PickFromSquare(Point point);
    void SetRgbHue(int hue);
    void DragSlider(Slider& slider, int y);
    void StoreColor();

    const RgbColorLayout& Layout;
    RgbLighting& Lighting;
    PointerGrab& Grab;

    // Only its pixels are used: the two backdrops show it, already blended over the face.
    Sprite Wheel;
    Sprite LitBackdrop;
    Sprite GreyBackdrop;
    Sprite Swatch;
    Button HueCursor;
    Sprite Square;
    Sprite MarkerDot;
    Button Marker;
    std::array<Slider, 3> Sliders;
    Color Picked = 0;
};
