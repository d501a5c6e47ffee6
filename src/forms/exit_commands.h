// The commands that end a stay in setup or act on all its values, by the codes that the exit page's questions carry.
#pragma once

#include "uefi/types.h"

enum ExitCommand : UINT8 {
    EXIT_CMD_SAVE_AND_EXIT = 1,
    EXIT_CMD_DISCARD_AND_EXIT = 2,
    EXIT_CMD_SAVE_CHANGES = 3,
    EXIT_CMD_DISCARD_CHANGES = 4,
    EXIT_CMD_LOAD_DEFAULTS = 5,
    EXIT_CMD_SAVE_USER_DEFAULTS = 6,
    EXIT_CMD_RESTORE_USER_DEFAULTS = 7,
    EXIT_CMD_SAVE_AND_RESET = 9,
    EXIT_CMD_DISCARD_AND_RESET = 10,
};

class FormScreen;

// Each asks for confirmation first, on the screen. An unknown code does nothing.
void RunExitCommand(FormScreen& screen, UINT8 code);

// Does on `screen` what a driver's callback asked for with an EFI_BROWSER_ACTION_REQUEST; nothing without a screen.
// True when the form's values were discarded, so that the callback's own value must not be stored over them.
bool ProcessActionRequest(FormScreen* screen, UINTN request);
