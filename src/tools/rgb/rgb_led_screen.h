// The RGB LED screen. It fills the display, and is drawn in three regions so that a drag repaints only what it changes.
#pragma once

#include "tools/rgb/board_view.h"
#include "tools/rgb/color_picker.h"
#include "tools/rgb/effect_controls.h"
#include "tools/rgb/zone_selector.h"

class RgbLedScreen : public PanelButton {
public:
    // A graphic screen must be up.
    explicit RgbLedScreen(const LedControllerProtocol& controller);

    // Loads the pictures.
    EFI_STATUS Open();
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    enum Region : UINT32 {
        REGION_COLORS = 0x1,
        REGION_EFFECTS = 0x2,
        REGION_BOARD = 0x4,
        REGION_CONTROLS = REGION_COLORS | REGION_EFFECTS | REGION_BOARD,
        REGION_PANEL = 0x8,
        // Only the colours of the zones on the board.
        REGION_ZONES = 0x10,
    };

    EFI_STATUS PaintFace(Surface face) const;
    EFI_STATUS Route(ActionRecord& action);
    void StaleZones(std::span<const RgbZoneRecord> before);

    const RgbLayout& Layout;
    RgbLighting Lighting;
    PointerGrab Grab;
    RgbColorPicker Picker{Layout.Colors, Lighting, Grab};
    RgbEffectControls Effects{Layout, Lighting, Grab};
    RgbZoneSelector Selector{Layout, Lighting};
    RgbBoardView Board{Layout, Lighting};

    // The face behind each of them, which wipes what they drew before. The picker and the board keep their own.
    Sprite BehindEffects;
    Sprite BehindSelector;
    UINT32 Stale = REGION_PANEL | REGION_CONTROLS;
};
