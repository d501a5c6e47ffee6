// The picture of the board, on which the zones glow in their colours and are picked with the pointer.
#pragma once

#include "tools/rgb/lighting.h"
#include "tools/rgb/rgb_layout.h"
#include "tools/rgb/sprite.h"
#include "widgets/object.h"

class RgbBoardView : public Object {
public:
    RgbBoardView(const RgbLayout& layout, RgbLighting& lighting) : Layout{layout}, Lighting{lighting} {}

    // The face is the screen's background, on which the board stands.
    EFI_STATUS Initialize(ConstSurface face);
    // Wipes what it drew before.
    EFI_STATUS Draw() override;
    // Only the zones, for a change of their colours that leaves the rest of the picture as it was.
    EFI_STATUS DrawZones();
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // All that it draws lies in here.
    Rect Area() const;

private:
    struct ZoneSprites {
        Sprite Outline;
        Sprite Glow;
        Sprite Highlight;
    };

    // Which of the pictures under the zones are shown.
    struct Base {
        bool SelectedBoard = false;
        bool UnlitStrip = false;

        bool operator==(const Base&) const = default;
    };

    Base CurrentBase() const;
    bool ShowsLitStrip() const;
    Rect ZoneArea(int zone) const;
    EFI_STATUS PaintUnderZones(Base base);
    bool IsHighlighted(int zone) const;
    void DrawZone(int zone);
    std::optional<int> ZoneUnder(const ActionRecord& action) const;
    void Deselect();
    void ClickZone(int zone);
    bool ClickBesideZones(const ActionRecord& action);

    const RgbLayout& Layout;
    RgbLighting& Lighting;
    Sprite Behind;
    Sprite Board;
    Sprite SelectedBoard;
    Sprite Strip;
    Sprite LitStrip;
    Sprite UnlitStrip;
    std::array<ZoneSprites, RGB_ZONE_COUNT> Zones;
    // What the board shows under each zone, with the face; empty until the zones are drawn alone.
    std::array<Sprite, RGB_ZONE_COUNT> UnderZones;
    std::optional<Base> PaintedBase;
    std::optional<int> Hovered;
};
