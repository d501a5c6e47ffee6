// The keys that work on the dashboard. The tiles of the top bar call the same handlers.
#pragma once

#include "widgets/action.h"

// False for another key.
bool RunEasyHotKey(ActionRecord& action);

void EasySaveAndExit();
void EasyDiscardChanges();
void EasyLoadDefaults();
void ShowEasyModeHelp();
