#include "forms/exit_commands.h"

#include "forms/form_submit.h"
#include "forms/setup_commands.h"
#include "forms/user_defaults.h"
#include "uefi/standard_protocols/hii_config.h"

namespace {

bool SaveAndNote(FormScreen& screen, const MessageRecord& confirm) {
    const bool saved = SaveChanges(&screen, &confirm);
    gValuesSaved |= saved;
    return saved;
}

// Nothing is reloaded: the reset does the discarding.
bool DiscardAndReset(FormScreen& screen) {
    if (!Confirmed(&screen, &MsgDiscardAndExitCommand)) {
        return false;
    }
    gValuesSaved = false;
    gResetOnExit = true;
    return true;
}

bool SubmitCurrentPage(FormScreen& screen) {
    if (IsError(SubmitFormPages(screen.CurrentPage()))) {
        screen.Notify(MsgSaveFailed);
        return false;
    }
    return true;
}

} // namespace

void RunExitCommand(FormScreen& screen, UINT8 code) {
    switch (code) {
    case EXIT_CMD_SAVE_AND_EXIT:
        screen.SetExitRequested(SaveAndNote(screen, MsgSaveAndExit));
        break;
    case EXIT_CMD_DISCARD_AND_EXIT:
        screen.SetExitRequested(DiscardChangesAndExit(&screen));
        break;
    case EXIT_CMD_SAVE_AND_RESET:
        screen.SetExitRequested(SaveChangesAndReset(&screen));
        break;
    case EXIT_CMD_DISCARD_AND_RESET:
        screen.SetExitRequested(DiscardAndReset(screen));
        break;
    case EXIT_CMD_SAVE_CHANGES:
        SaveAndNote(screen, MsgSaveValues);
        break;
    case EXIT_CMD_DISCARD_CHANGES:
        DiscardChanges(&screen, true);
        break;
    case EXIT_CMD_LOAD_DEFAULTS:
        LoadStandardDefaults(&screen);
        break;
    case EXIT_CMD_SAVE_USER_DEFAULTS:
        if (Confirmed(&screen, &MsgSaveUserDefaults) && IsError(SaveUserDefaults())) {
            screen.Notify(MsgSaveFailed);
        }
        break;
    case EXIT_CMD_RESTORE_USER_DEFAULTS:
        if (Confirmed(&screen, &MsgRestoreUserDefaults)) {
            RestoreUserDefaults();
        }
        break;
    default:
        break;
    }
}

bool ProcessActionRequest(FormScreen* shown, UINTN request) {
    if (shown == nullptr) {
        return false;
    }
    FormScreen& screen = *shown;
    switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
        RunExitCommand(screen, EXIT_CMD_DISCARD_AND_RESET);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
        RunExitCommand(screen, EXIT_CMD_SAVE_AND_EXIT);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
        RunExitCommand(screen, EXIT_CMD_DISCARD_AND_EXIT);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
        if (SubmitCurrentPage(screen)) {
            screen.LeaveCurrentPage();
        }
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
        SubmitCurrentPage(screen);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
        DiscardFormPages(screen.CurrentPage());
        screen.LeaveCurrentPage();
        return true;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
        DiscardFormPages(screen.CurrentPage());
        return true;
    default:
        return false;
    }
}
