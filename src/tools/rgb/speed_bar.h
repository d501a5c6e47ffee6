// The slider for the speed of the current effect.
#pragma once

#include "tools/rgb/lighting.h"
#include "tools/rgb/pointer_grab.h"
#include "tools/rgb/rgb_layout.h"
#include "tools/rgb/sprite.h"

class RgbSpeedBar : public Object {
public:
    RgbSpeedBar(const RgbEffectLayout& layout, RgbLighting& lighting, PointerGrab& grab)
        : Layout{layout}, Lighting{lighting}, Grab{grab} {}

    EFI_STATUS Initialize();
    EFI_STATUS Draw() override;
    // It takes nothing while the effect has no speed.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Moves the thumb to the current zone's speed.
    void ShowSpeed();
    Rect Area() const { return Track.Area(); }

private:
    int TrackStart() const { return Layout.Track.X + Layout.TrackInset - 1; }
    int PixelsPerStep() const;
    void PlaceThumb(int x);
    EFI_STATUS DrawFill() const;

    const RgbEffectLayout& Layout;
    RgbLighting& Lighting;
    PointerGrab& Grab;
    Sprite Track;
    Button Thumb;
};
