// How the pages hang together: which are roots, which have tabs and in what order, and which one opens first.
#pragma once

#include "uefi/types.h"

#include <vector>

// Whether the index names a form that can be shown.
bool HasPage(UINT32 index);

// Runs before HOOK_SETUP_CUSTOMIZE. Makes roots of the board's main forms, takes others off the tabs, and chooses the
// order of the tabs for this boot's boot-flow request.
void ApplySetupCustomization();

// The root pages that have a tab, from left to right.
std::vector<UINT32> ListTabPages();
// From the root page down to this one.
std::vector<UINT32> PathToPage(UINT32 index);

// `wanted`, unless that is missing or not meant to open first.
UINT32 ChooseStartPage(UINT32 wanted);
// Where to go when the driver has removed the page that is shown.
UINT32 FindPageInPlaceOf(UINT32 removed);
