// What the boot menu of the power-on screen lists, and what the user has chosen in it.
#pragma once

#include "uefi/status.h"

#include <vector>

struct BootNowName {
    String Name;
    // The boot list item, with devices counted.
    UINT16 Index;
};

extern std::vector<BootNowName> gBootNowNames;

constexpr UINT16 NO_BOOT_NOW_SELECTION = 0xFFFF;
// A handler of HOOK_SHOW_BOOT_MENU leaves the Index of the chosen name here.
inline UINT16 gBootNowSelection = NO_BOOT_NOW_SELECTION;

// Every item that is not hidden.
void BuildBootNowNames();

// The default of HOOK_BOOT_MENU_CHOICE.
EFI_STATUS BootSelectedBootNowEntry();
// The board's handler of that hook, which first tells other drivers that this boot comes from the menu.
EFI_STATUS BootBbsPopupChoice();
