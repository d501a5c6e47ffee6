#include "tools/rgb/zone_selector.h"

#include "art/rgb.h"

RgbZoneSelector::RgbZoneSelector(const RgbLayout& layout, RgbLighting& lighting) : Layout{layout}, Lighting{lighting} {
    Title.SetUp(layout.ZoneTitle, {ART_RGB_ZONE_TITLE, ART_RGB_ZONE_TITLE_HOVER}, layout.Font);
    Title.SetCallback([this](ActionRecord&) { OpenList(); });
}

Rect RgbZoneSelector::Area() const {
    Rect area = Title.Bounds();
    area.Height += RgbChoiceList::HeightFor(Layout, AllZonesRow() + 1);
    return area;
}

EFI_STATUS RgbZoneSelector::Draw() {
    // The arrow has a square at the right end.
    const int captionWidth = Title.Bounds().Width - Title.Bounds().Height;
    Title.ShowChoice(Lighting.AllZones ? STR_RGB_ALL_ZONES : RgbZoneName(Lighting.CurrentZone().Number), captionWidth);
    TRY(Title.Draw());
    return List ? List->Draw() : EFI_SUCCESS;
}

void RgbZoneSelector::OpenList() {
    std::vector<EFI_STRING_ID> names(AllZonesRow() + 1, STR_RGB_ALL_ZONES);
    std::ranges::transform(Lighting.Zones(), names.begin(), RgbZoneName, &RgbZoneRecord::Number);
    const Rect title = Title.Bounds();
    List.emplace(Layout, Point{title.X, title.Bottom()}, title.Width, names);
    List->Select(Lighting.AllZones ? AllZonesRow() : Lighting.CurrentIndex());
}

EFI_STATUS RgbZoneSelector::HandleAction(ActionRecord& action) {
    return List && HandleListAction(action) ? EFI_SUCCESS : Title.HandleAction(action);
}

bool RgbZoneSelector::HandleListAction(ActionRecord& action) {
    const EFI_STATUS status = List->HandleAction(action);
    if (List->Chosen == AllZonesRow()) {
        Lighting.AllZones = true;
    } else if (List->Chosen) {
        Lighting.ChooseZone(*List->Chosen);
    }
    if (status == CLOSE_LOOP || (!Handled(status) && action.Code() == ACTION_CLICK)) {
        List.reset();
        return true;
    }
    return Handled(status);
}
