// The inside of the boot-priority tile. It shows the boot options as cards to be put in order, and has three further
// views: the disabled options to choose from, the devices of a legacy group, and that group's disabled devices.
#pragma once

#include "easymode/boot_priority/boot_priority_model.h"
#include "easymode/boot_priority/lift_effect.h"

enum BootPriorityState : UINT8 {
    BOOT_PRIORITY_STATE_OPTIONS,
    BOOT_PRIORITY_STATE_OPTION_CHOICE,
    BOOT_PRIORITY_STATE_GROUP,
    BOOT_PRIORITY_STATE_DEVICE_CHOICE,
};

class BootPriorityList : public Control {
public:
    // `tile` is the picture that the cards lie on. `ownerRedraw` draws and flushes the tile alone, and runs for each
    // step of a drag, which is then reported as not handled so that the page need not be drawn.
    BootPriorityList(Rect area, const Layer& tile, std::function<EFI_STATUS()> ownerRedraw);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override;

    BootPriorityState State() const;
    // The cards of the view that is shown; null if there are none.
    CardList* ShownList() const;

private:
    // Whose devices GroupList shows.
    BootPriorityItem& Group() { return Model.Items[GroupIndex]; }
    // The list that is shown or, under a choice, was shown before it; its order, and its cards.
    CardList& EditedList() const { return GroupList ? *GroupList : *MainList; }
    CachedOrder& EditedOrder() { return GroupList ? Group().Devices : Model.Options; }
    std::vector<CardContent> EditedCards() { return GroupList ? Group().DeviceCards() : Model.OptionCards(); }

    void SyncFromCache();
    bool HandleBack(ActionRecord& action);
    bool HandleCards(ActionRecord& action);
    void OpenFocusedCard();
    void OpenGroup(int index);
    void OpenChoice();
    void EnableChosenEntry();
    void GoBack();

    Rect HeaderIconArea() const;
    Rect AreaBelowHeader() const;
    void DrawHeader();
    void DrawTitle(StringView title) const;

    const Layer& Tile;
    std::function<EFI_STATUS()> OwnerRedraw;
    BootPriorityModel Model;
    // Null without boot options. The other two exist only while their views are open.
    std::unique_ptr<CardList> MainList;
    std::unique_ptr<CardList> GroupList;
    std::unique_ptr<CardList> ChoiceList;
    int GroupIndex = 0;
    Button BackButton;
    LiftEffect Lift;
};
