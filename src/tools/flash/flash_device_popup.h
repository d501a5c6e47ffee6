// The list of the ROM files found, with its buttons. At POST there is also one that enters setup.
#pragma once

#include "tools/flash/rom_scan.h"
#include "widgets/popup_list.h"

class FlashDevicePopup : public PopupList {
public:
    enum class Outcome : UINT8 { Open, Cancelled, Rescan, EnterSetup, Update };

    FlashDevicePopup(DialogLook look, std::span<const RomFile> files);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP once there is an outcome. An update has been confirmed by then, and is of SelectedIndex.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    Outcome Choice = Outcome::Open;

private:
    // In the order of Tab.
    enum FocusPosition : UINT8 { ON_LIST, ON_UPDATE, ON_ENTER_SETUP, ON_RESCAN, FOCUS_POSITIONS };

    void LayOut();
    int FitButtons(int listWidth);
    void PlaceButtons(int width);
    EFI_STATUS Route(ActionRecord& action);
    void MoveFocus(ActionCode code);
    void StepFocus(int step, FocusPosition first, bool wrap);
    void ShowFocusOn(FocusPosition position);
    bool ConfirmUpdate() const;
    std::vector<Button*> ShownButtons();

    std::span<const RomFile> Files;
    bool AtPost;
    Button UpdateButton;
    Button EnterSetupButton;
    Button RescanButton;
    FocusPosition Focus = ON_LIST;
    int TicksSinceDraw = 0;
};
