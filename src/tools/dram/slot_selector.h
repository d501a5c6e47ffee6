// The button that names the memory slot on show, and its drop-down list. The slot under the list's bar is shown at
// once; Esc goes back to the one that the button names.
#pragma once

#include "tools/dram/dram_layout.h"
#include "tools/dram/timing_data.h"
#include "widgets/list_box.h"

class DramSlotSelector {
public:
    DramSlotSelector(DramTimingData& data, const DramTimingLayout& layout);

    // Before the first Draw. The button's shadow falls on the panel's picture.
    EFI_STATUS BuildFaces(ConstSurface panel);
    EFI_STATUS Draw(bool focused);

    const Rect& Bounds() const { return SlotButton.Bounds(); }
    bool IsOpen() const { return List != nullptr; }
    EFI_STATUS OpenList();
    // For every action while the list is open.
    EFI_STATUS HandleListAction(ActionRecord& action);

private:
    void NameSelectedSlot();

    DramTimingData& Data;
    const DramTimingLayout& Layout;
    Button SlotButton;
    std::unique_ptr<ListBox> List;
    int NamedSlot = 0;
    bool SlotChosen = false;
};
