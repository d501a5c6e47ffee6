// The list of keys that F1 shows.
#pragma once

#include "forms/form_screen.h"
#include "strings/dialogs.h"

inline constexpr MessageRecord MsgGeneralHelp{STR_GENERAL_HELP, STR_GENERAL_HELP_KEYS};
