// The screen of the DRAM timing editor. Tab moves the focus from the slot selector over the names of the value sets and
// the cells to Ok; the pointer takes it to whatever it is over.
#pragma once

#include "tools/dram/slot_selector.h"
#include "tools/dram/timing_grid.h"

class DramTimingScreen : public PanelButton {
public:
    DramTimingScreen(DialogLook look, DramTimingData data);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP after Esc, and after Ok whatever the answer to its question.
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    enum class Part : UINT8 { Slot, Set, Cell, Ok };

    EFI_STATUS BuildParts();
    EFI_STATUS HandleKey(ActionCode code);
    EFI_STATUS HandlePointer(const ActionRecord& action);
    // These two are false when nothing has moved.
    bool MoveSideways(int& set, int step) const;
    bool MoveVertically(int step);
    EFI_STATUS Activate();
    void ConfirmUpdate() const;

    DialogLook Look;
    const DramTimingLayout& Layout = CurrentDramLayout(Look);
    DramTimingData Data;
    DramSlotSelector Selector{Data, Layout};
    DramTimingGrid Grid{Data, Layout};
    Button OkButton;
    Part Focus = Part::Slot;
    // Where the focus is, or last was, among the names and among the cells.
    int SetIndex = 0;
    Point Cell;
};
