// The title above the board, which names the current zone and drops a list of all of them.
#pragma once

#include "tools/rgb/drop_down.h"
#include "tools/rgb/lighting.h"

class RgbZoneSelector : public Object {
public:
    RgbZoneSelector(const RgbLayout& layout, RgbLighting& lighting);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Of the title and its open list.
    Rect Area() const;
    bool IsOpen() const { return List.has_value(); }

private:
    int AllZonesRow() const { return static_cast<int>(Lighting.Zones().size()); }
    void OpenList();
    bool HandleListAction(ActionRecord& action);

    const RgbLayout& Layout;
    RgbLighting& Lighting;
    RgbChoiceButton Title;
    std::optional<RgbChoiceList> List;
};
