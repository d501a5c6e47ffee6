// The boot menu on the text console, for a board that lists no graphical one.
#pragma once

// The default of HOOK_SHOW_BOOT_MENU. Esc chooses the first entry.
void ShowBbsMenu();
