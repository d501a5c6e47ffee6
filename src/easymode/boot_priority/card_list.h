// One view of the boot-priority list: a column of translucent cards over the picture of the tile.
#pragma once

#include "easymode/boot_priority/card_look.h"
#include "easymode/boot_priority/priority_order.h"
#include "widgets/reorder_list.h"

enum class CardRole : UINT8 {
    // These two are put in order, and their last card is the divider. Of the devices only that one can be chosen.
    Options,
    Devices,
    // One of them is chosen, and none is dragged.
    Choices,
};

class CardList final : public ReorderList {
public:
    static Result<std::unique_ptr<CardList>> Create(CardRole role, Rect area, std::span<const CardContent> cards);
    // Has no cards yet.
    CardList(CardRole role, const ReorderListSettings& settings) : ReorderList{settings}, Role{role} {}

    EFI_STATUS DrawOver(const Layer& tile);

    void SetTexts(std::span<const CardContent> cards) const;
    // The cards take their places from the order. If the focused one is out of sight then, the first in sight takes the
    // focus.
    void TakeOrders(const PriorityOrder& order);
    // The other way. A card that has gone behind the divider stays in sight until the next TakeOrders.
    void GiveOrders(PriorityOrder& order);

    BootKind KindOf(int index) const { return Kinds[index]; }

private:
    EFI_STATUS Fill(std::span<const CardContent> cards);
    bool IsDivider(int index) const { return Role != CardRole::Choices && index == Count() - 1; }

    void SetUpCard(int index) override;
    void PaintCardBackground(int index) override;
    bool IsCardLocked(int index) const override { return IsDivider(index); }

    CardRole Role;
    std::vector<BootKind> Kinds;
    // Only during DrawOver.
    const Layer* Tile = nullptr;
};
