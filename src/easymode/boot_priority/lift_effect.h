// How a card looks while the pointer holds it: it grows in three steps and casts a shadow.
#pragma once

#include "easymode/boot_priority/card_list.h"

class LiftEffect {
public:
    // The lifted card and its shadow stay inside the area.
    explicit LiftEffect(Rect area) : Area{area} {}

    // After the list has been drawn over the tile. When a card has just been taken hold of, this flushes the first two
    // steps itself, and waits after each.
    void Draw(const CardList& list, const Layer& tile);

private:
    static constexpr int STEP_COUNT = 3;

    struct Step {
        PixelBuffer Card;
        LayerPtr Picture;
    };

    EFI_STATUS Prepare(int step);
    EFI_STATUS DrawLiftFrame(const CardList& list, const Layer& tile, int step);

    Rect Area;
    std::array<Step, STEP_COUNT> Steps;
    bool Lifted = false;
};
