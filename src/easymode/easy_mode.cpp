#include "easymode/easy_mode.h"

#include "art/easy.h"
#include "easymode/board_texts.h"
#include "easymode/easy_layout.h"
#include "easymode/tile_painting.h"
#include "forms/system_access.h"
#include "protocols/browser_variables.h"
#include "strings/easy.h"
#include "uefi/variable.h"
#include "ui/screen_mode.h"
#include "widgets/graphic_screen.h"

namespace {

class EasyModeState : public ScreenPart {
public:
    // False on a screen that has no easy mode, such as that of another driver's forms.
    bool Offered = false;
    bool IsUser = true;
    std::optional<Button> SwitchButton;
};

EasyModeState* OfferedState() {
    EasyModeState* state = PartOfScreen<EasyModeState>().value_or(nullptr);
    return state != nullptr && state->Offered ? state : nullptr;
}

void DressSwitchButton(Button& button) {
    button.SetPosition(GetEasyModeLayout().SwitchButtonPosition);
    button.SetCallback([](ActionRecord&) { ToggleEasyAdvancedMode(); });
    button.SetPalette({.Text = 0xDCDCDC, .TextFocus = 0xFFA3A3});
    Ignore(BuildImageButtonFaces(button, ART_EASY_SWITCH, ART_EASY_SWITCH_HOVER));
}

} // namespace

void InitEasyModeState() {
    if (const auto state = PartOfScreen<EasyModeState>()) {
        (*state)->Offered = true;
        (*state)->IsUser = IsUserLevelPublished();
        const bool easyFirst = ReadVariable<UINT8>(u"TavrikEasySetup", BoardVariableGuid).value_or(1) != 0;
        gEasyModeActive = easyFirst && !IsUserAccessLevel();
        ImportEasyModeStrings();
    }
}

bool IsUserAccessLevel() {
    const EasyModeState* state = OfferedState();
    return state != nullptr ? state->IsUser : IsUserLevelPublished();
}

void ToggleEasyAdvancedMode() {
    if (EasyModeState* state = OfferedState()) {
        gEasyModeActive = !IsEasyModeShown() && !IsUserAccessLevel();
        // The pointer will be elsewhere when the button is seen again.
        if (state->SwitchButton) {
            state->SwitchButton->SetState(BUTTON_HOVER, false);
        }
    }
}

void DrawEasyModeSwitchButton() {
    EasyModeState* state = OfferedState();
    if (state == nullptr || gEasyModeActive) {
        return;
    }
    if (!state->SwitchButton) {
        DressSwitchButton(state->SwitchButton.emplace());
    }
    const EasyModeLayout& layout = GetEasyModeLayout();
    SetButtonCaption(*state->SwitchButton, layout.SwitchButtonText, OwnText(STR_EASY_MODE), layout.BarButtonFont);
    Ignore(state->SwitchButton->Draw());
}

EFI_STATUS HandleEasyModeSwitchButton(ActionRecord& action) {
    EasyModeState* state = OfferedState();
    if (state == nullptr || !state->SwitchButton || gEasyModeActive || IsUserAccessLevel() || !action.IsPointer()) {
        return NOT_HANDLED;
    }
    return state->SwitchButton->HandleAction(action);
}
