// The switch between setup's two faces, the dashboard and the advanced pages. gEasyModeActive says which one runs.
#pragma once

#include "uefi/status.h"
#include "widgets/action.h"

// At the start of a stay in setup: chooses the face that comes first, and fetches the board's texts.
void InitEasyModeState();

// Someone who has logged in with the user password, or not at all. They do not get easy mode.
bool IsUserAccessLevel();

void ToggleEasyAdvancedMode();

// The "Easy Mode(F6)" button of the advanced pages.
void DrawEasyModeSwitchButton();
EFI_STATUS HandleEasyModeSwitchButton(ActionRecord& action);
