// The graphical boot menu: a window with the boot devices, and buttons for setup and for the usual boot order.
#pragma once

// The board's handler of HOOK_SHOW_BOOT_MENU. It leaves the answer in gBootNowSelection, or asks for setup.
void ShowBootSelectPopup();
