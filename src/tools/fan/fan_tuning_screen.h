// The window in which the mode, the temperature source and the curve of each fan are chosen. One element has the
// focus, whether the keys or the pointer have taken it there.
#pragma once

#include "tools/fan/fan_button.h"
#include "tools/fan/fan_graph.h"
#include "widgets/popup_frame.h"

class FanTuningScreen : public PopupFrame {
public:
    // It edits the records in place. They must be plotted for the current layout.
    explicit FanTuningScreen(FanRecords& records);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP when the user leaves.
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    // What the next Draw has to show. The whole window costs too much for every tick and every step of a drag.
    enum class Damage { Nothing, GraphAndCommands, Window };

    FanTuningRecord& Fan() { return Records[CurrentFan]; }
    FanNavigation Navigation() const { return {Records, CurrentFan}; }

    EFI_STATUS Build();

    EFI_STATUS HandleKey(ActionCode key);
    EFI_STATUS HandleMovingPointKeys(ActionCode key);
    EFI_STATUS HandlePointer(ActionRecord& action);
    EFI_STATUS HandlePointPointer(const ActionRecord& action);
    EFI_STATUS ContinueDrag(const ActionRecord& action);
    void EndMove();
    EFI_STATUS MoveFocusTo(FanFocus element);
    void MovePointerToFocus();

    EFI_STATUS ActivateFocus();
    void SelectFan(int fan);
    void ApplyCurrentFan();
    EFI_STATUS FanTuningExit();

    FanRecords& Records;
    int CurrentFan = ALL_FANS;
    FanFocus Focus;
    // The moving point follows the pointer and not the keys.
    bool Dragging = false;
    Damage NextDraw = Damage::Window;
    FanGraph Graph;
    // Empty until the window is built.
    FanButtons Buttons;
};
