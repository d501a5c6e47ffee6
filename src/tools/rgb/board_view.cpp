#include "tools/rgb/board_view.h"

namespace {

constexpr UINT8 STRIP_ZONE = 0;
constexpr Color DIMMED_BOARD_SHADE = 0x08090B;
constexpr UINT8 DIMMED_BOARD_ALPHA = 140;
constexpr int ZONE_COUNT = RGB_ZONE_COUNT;

EFI_STATUS Load(Sprite& sprite, const PlacedArtwork& placed, Point origin = {}) {
    return sprite.Load(placed.Picture, origin + placed.Position);
}

} // namespace

EFI_STATUS RgbBoardView::Initialize(ConstSurface face) {
    const RgbBoardTable& table = SelectRgbBoardTable();
    const auto [left, middle, right] = Layout.BandWidths;
    TRY(Board.Load(table.Board));
    Board.Position = Rect::Of({left + middle + right, Layout.Panel.Height}).Centered(Board.Pixels.Extent()).Origin();
    // Much smaller in the flash than a picture of its own.
    TRY(SelectedBoard.CopyOf(Board));
    SelectedBoard.Pixels.View().ForEachPixel(
        [](Pixel& pixel) { pixel.SetRgb(BlendPixel(DIMMED_BOARD_SHADE, pixel, DIMMED_BOARD_ALPHA)); });
    TRY(Load(Strip, table.Strip));
    TRY(Load(LitStrip, table.LitStrip));
    TRY(Load(UnlitStrip, table.UnlitStrip));
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        const Point origin = zone == 0 ? Point{} : Board.Position;
        TRY(Load(Zones[zone].Outline, table.Zones[zone].Outline, origin));
        TRY(Load(Zones[zone].Glow, table.Zones[zone].Glow, origin));
        TRY(Load(Zones[zone].Highlight, table.Zones[zone].Highlight, origin));
    }
    return Behind.CutFrom(face, Area());
}

Rect RgbBoardView::Area() const {
    Rect area = Board.Area().Union(Strip.Area()).Union(LitStrip.Area()).Union(UnlitStrip.Area());
    for (const ZoneSprites& zone : Zones) {
        area = area.Union(zone.Outline.Area()).Union(zone.Glow.Area()).Union(zone.Highlight.Area());
    }
    return area;
}

RgbBoardView::Base RgbBoardView::CurrentBase() const {
    const bool lit = Lighting.LedsOn();
    const bool selected = Lighting.Selected;
    return {.SelectedBoard = lit && selected,
            .UnlitStrip = !lit || (selected && !Lighting.AllZones && Lighting.CurrentZone().Number != STRIP_ZONE)};
}

bool RgbBoardView::ShowsLitStrip() const {
    return Lighting.LedsOn() && !Lighting.Selected && !(Hovered && Lighting.Zones()[*Hovered].Number == STRIP_ZONE);
}

EFI_STATUS RgbBoardView::Draw() {
    const Base base = CurrentBase();
    Behind.Show();
    (base.SelectedBoard ? SelectedBoard : Board).Show();
    Strip.Show();
    if (base.UnlitStrip) {
        UnlitStrip.Show();
    }
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        DrawZone(zone);
    }
    if (ShowsLitStrip()) {
        LitStrip.Show();
    }
    return EFI_SUCCESS;
}

// The lit strip lies over a zone, and is blended again with it.
Rect RgbBoardView::ZoneArea(int zone) const {
    const ZoneSprites& sprites = Zones[zone];
    const Rect area = sprites.Outline.Area().Union(sprites.Glow.Area()).Union(sprites.Highlight.Area());
    return area.Intersects(LitStrip.Area()) ? area.Union(LitStrip.Area()) : area;
}

EFI_STATUS RgbBoardView::PaintUnderZones(Base base) {
    PaintedBase.reset();
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        Sprite& under = UnderZones[zone];
        TRY(under.CutFrom(Behind.Pixels, ZoneArea(zone).Translated(-Behind.Position)));
        under.Position = under.Position + Behind.Position;
        under.Stamp(base.SelectedBoard ? SelectedBoard : Board);
        under.Stamp(Strip);
        if (base.UnlitStrip) {
            under.Stamp(UnlitStrip);
        }
    }
    PaintedBase = base;
    return EFI_SUCCESS;
}

// The zones do not overlap one another, so each can be painted over what lies under it alone.
EFI_STATUS RgbBoardView::DrawZones() {
    const Base base = CurrentBase();
    if (PaintedBase != base) {
        TRY(PaintUnderZones(base));
    }
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        UnderZones[zone].Show();
        DrawZone(zone);
    }
    if (ShowsLitStrip()) {
        LitStrip.Show();
    }
    return EFI_SUCCESS;
}

bool RgbBoardView::IsHighlighted(int zone) const {
    return Lighting.Selected ? Lighting.AllZones || zone == Lighting.CurrentIndex() : zone == Hovered;
}

void RgbBoardView::DrawZone(int zone) {
    const RgbZoneRecord& record = Lighting.Zones()[zone];
    ZoneSprites& sprites = Zones[zone];
    if (IsHighlighted(zone)) {
        sprites.Highlight.Recolor(record.Light);
        sprites.Highlight.Show();
        sprites.Outline.Show();
    } else if (record.On && !Lighting.Selected && !Hovered) {
        sprites.Glow.Recolor(record.Light);
        sprites.Glow.Show();
    }
}

std::optional<int> RgbBoardView::ZoneUnder(const ActionRecord& action) const {
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        if (action.IsPointerIn(Zones[zone].Outline.Area())) {
            return zone;
        }
    }
    return std::nullopt;
}

EFI_STATUS RgbBoardView::HandleAction(ActionRecord& action) {
    const ActionCode code = action.Code();
    if (const auto zone = ZoneUnder(action)) {
        Hovered = zone;
        if (code == ACTION_CLICK) {
            ClickZone(*zone);
        }
        return EFI_SUCCESS;
    }
    if (code == ACTION_ABORT && Lighting.Selected) {
        Deselect();
        return EFI_SUCCESS;
    }
    const bool leftZone = action.IsPointer() && std::exchange(Hovered, std::nullopt);
    return (code == ACTION_CLICK && ClickBesideZones(action)) || leftZone ? EFI_SUCCESS : NOT_HANDLED;
}

void RgbBoardView::Deselect() {
    Lighting.Selected = false;
    Hovered.reset();
}

void RgbBoardView::ClickZone(int zone) {
    if (Lighting.Selected) {
        Deselect();
    } else {
        Lighting.Selected = true;
        Lighting.ChooseZone(zone);
    }
}

bool RgbBoardView::ClickBesideZones(const ActionRecord& action) {
    if (!Lighting.Selected && !action.IsPointerIn(Board.Area())) {
        return false;
    }
    Lighting.Selected = !Lighting.Selected;
    Lighting.AllZones = Lighting.Selected;
    return true;
}
