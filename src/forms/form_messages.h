// The questions and notices of the setup commands.
#pragma once

#include "forms/form_screen.h"
#include "strings/commands.h"
#include "strings/common.h"

inline constexpr MessageRecord MsgDiscardChanges{STR_DISCARD_CHANGES, STR_ASK_DISCARD_CHANGES};
inline constexpr MessageRecord MsgLoadDefaults{STR_LOAD_DEFAULTS, STR_ASK_LOAD_DEFAULTS};
inline constexpr MessageRecord MsgSaveValues{STR_SAVE_VALUES, STR_ASK_SAVE};
inline constexpr MessageRecord MsgSaveAndExit{STR_SAVE_AND_EXIT, STR_ASK_SAVE_AND_EXIT};
inline constexpr MessageRecord MsgDiscardAndExit{STR_DISCARD_AND_EXIT, STR_ASK_DISCARD_AND_EXIT};
inline constexpr MessageRecord MsgSaveChangesAndExit{STR_SAVE_AND_RESET, STR_ASK_SAVE_AND_RESET};
inline constexpr MessageRecord MsgDiscardAndExitCommand{STR_DISCARD_AND_RESET, STR_ASK_DISCARD_AND_RESET};
inline constexpr MessageRecord MsgSaveUserDefaults{STR_SAVE_USER_DEFAULTS, STR_ASK_SAVE};
inline constexpr MessageRecord MsgRestoreUserDefaults{STR_RESTORE_USER_DEFAULTS, STR_ASK_RESTORE_USER_DEFAULTS};
inline constexpr MessageRecord MsgNotFound{STR_WARNING, STR_NOT_FOUND};
inline constexpr MessageRecord MsgSaveFailed{STR_ERROR, STR_SAVE_FAILED};

// True when there is nothing to ask; false when there is no screen to ask on.
inline bool Confirmed(FormScreen* screen, const MessageRecord* question) {
    return question == nullptr || (screen != nullptr && screen->Confirm(*question));
}
