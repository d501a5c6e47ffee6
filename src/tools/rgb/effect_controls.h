// The lower right of the RGB LED screen: the effect, its speed, "Apply to all" and the way out.
#pragma once

#include "tools/rgb/drop_down.h"
#include "tools/rgb/speed_bar.h"

class RgbEffectControls : public Object {
public:
    RgbEffectControls(const RgbLayout& layout, RgbLighting& lighting, PointerGrab& grab)
        : Layout{layout}, Lighting{lighting}, SpeedBar{layout.Effects, lighting, grab} {}

    EFI_STATUS Initialize();
    EFI_STATUS Draw() override;
    // CLOSE_LOOP for the exit button.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    void ShowSpeed() { SpeedBar.ShowSpeed(); }

    // Called when the list of effects has closed, and has left the whole screen darkened.
    std::function<void()> OnListClosed;

private:
    EFI_STATUS DrawText(Rect area, EFI_STRING_ID text) const;
    EFI_STATUS DrawLabel(Rect control, const Artwork& icon, EFI_STRING_ID text) const;
    EFI_STATUS DrawToggle();
    void ChooseEffect();

    const RgbLayout& Layout;
    RgbLighting& Lighting;
    Button Exit;
    Button Toggle;
    RgbChoiceButton EffectButton;
    RgbSpeedBar SpeedBar;
};
