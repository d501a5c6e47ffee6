// Lists the memory slots, of which a populated one opens the timing editor. Below them, if the memory has profiles,
// it describes those and lets the user choose one.
#pragma once

#include "easymode/framed_tile.h"
#include "easymode/tiles/setting_switch.h"

class DramInfoTile : public FramedTile {
public:
    explicit DramInfoTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override;

private:
    // The tile's items are the slots, and after them the profile selector.
    static constexpr int SLOT_COUNT = 4;
    static constexpr int SELECTOR = SLOT_COUNT;
    static constexpr int ITEM_COUNT = SELECTOR + 1;

    Button& ButtonOf(int item) { return item == SELECTOR ? Selector : SlotButtons[item]; }
    // The first that is present after `item`, going up (-1) or down (1).
    std::optional<int> NextItem(int item, int step) const;

    void PaintContent(Surface surface) override;
    EFI_STATUS BuildSlotButton(int slot, ConstSurface tile, Rect bar);
    void PaintProfileBars(Surface surface) const;
    EFI_STATUS ShowSelection();

    bool HandlePointer(ActionRecord& action);
    bool HandleKey(ActionCode code);
    void LightOnly(std::optional<int> item);
    void Activate(int item);
    void CycleMemoryProfile();

    std::array<Button, SLOT_COUNT> SlotButtons;
    SettingSwitch Selector;
    std::array<bool, ITEM_COUNT> Present{};
    int ProfileCount;
    // As last shown.
    UINT8 Selection = 0;
    std::optional<int> FocusedItem;
};
