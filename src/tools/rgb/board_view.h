// The picture of the board, on which the zones glow in their colours and are picked with the pointer.
#pragma once

#include "tools/rgb/lighting.h"
#include "tools/rgb/rgb_layout.h"
#include "tools/rgb/sprite.h"
#include "widgets/object.h"

class RgbBoardView : public Object {
public:
    RgbBoardView(const RgbLayout& layout, RgbLighting& lighting) : Layout{layout}, Lighting{lighting} {}

    EFI_STATUS Initialize();
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // All that it draws lies in here.
    Rect Area() const;

private:
    struct ZoneSprites {
        Sprite Outline;
        Sprite Glow;
        Sprite Highlight;
    };

    bool IsHighlighted(int zone) const;
    void DrawZone(int zone);
    std::optional<int> ZoneUnder(const ActionRecord& action) const;
    void Deselect();
    void ClickZone(int zone);
    bool ClickBesideZones(const ActionRecord& action);

    const RgbLayout& Layout;
    RgbLighting& Lighting;
    Sprite Board;
    Sprite SelectedBoard;
    Sprite Strip;
    Sprite LitStrip;
    Sprite UnlitStrip;
    std::array<ZoneSprites, RGB_ZONE_COUNT> Zones;
    std::optional<int> Hovered;
};
