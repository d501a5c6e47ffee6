#include "forms/exit_commands.h"

#include "core/hooks.h"
#include "forms/form_submit.h"
#include "forms/setup_commands.h"
#include "forms/user_defaults.h"
#include "forms/variable_cache.h"
#include "uefi/protocols/hii_config.h"

namespace {

bool SaveAndNote(const MessageRecord& confirm) {
    const bool saved = SaveChanges(&confirm);
    gValuesSaved |= saved;
    return saved;
}

// Nothing is reloaded: the reset does the discarding.
bool DiscardAndReset() {
    if (!Confirmed(&MsgDiscardAndExitCommand)) {
        return false;
    }
    gValuesSaved = false;
    gResetOnExit = true;
    return true;
}

bool SubmitCurrentPage() {
    if (IsError(SubmitFormPages(gFormScreen->CurrentPage()))) {
        gFormScreen->Notify(MsgSaveFailed);
        return false;
    }
    return true;
}

} // namespace

void RunExitCommand(UINT8 code) {
    if (gFormScreen == nullptr) {
        return;
    }
    switch (code) {
    case EXIT_CMD_SAVE_AND_EXIT:
        gFormScreen->SetExitRequested(SaveAndNote(MsgSaveAndExit));
        break;
    case EXIT_CMD_DISCARD_AND_EXIT:
        gFormScreen->SetExitRequested(DiscardChangesAndExit());
        break;
    case EXIT_CMD_SAVE_AND_RESET:
        gFormScreen->SetExitRequested(SaveChangesAndReset());
        break;
    case EXIT_CMD_DISCARD_AND_RESET:
        gFormScreen->SetExitRequested(DiscardAndReset());
        break;
    case EXIT_CMD_SAVE_CHANGES:
        SaveAndNote(MsgSaveValues);
        break;
    case EXIT_CMD_DISCARD_CHANGES:
        DiscardChanges(true);
        break;
    case EXIT_CMD_LOAD_DEFAULTS:
        LoadStandardDefaults();
        break;
    case EXIT_CMD_SAVE_USER_DEFAULTS:
        if (Confirmed(&MsgSaveUserDefaults) && IsError(SaveUserDefaults())) {
            gFormScreen->Notify(MsgSaveFailed);
        }
        break;
    case EXIT_CMD_RESTORE_USER_DEFAULTS:
        if (Confirmed(&MsgRestoreUserDefaults)) {
            RestoreUserDefaults();
        }
        break;
    default:
        break;
    }
}

bool ProcessActionRequest(UINTN request) {
    if (gFormScreen == nullptr) {
        return false;
    }
    switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
        RunExitCommand(EXIT_CMD_DISCARD_AND_RESET);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
        RunExitCommand(EXIT_CMD_SAVE_AND_EXIT);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
        RunExitCommand(EXIT_CMD_DISCARD_AND_EXIT);
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
        if (SubmitCurrentPage()) {
            gFormScreen->LeaveCurrentPage();
        }
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
        SubmitCurrentPage();
        return false;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
        DiscardFormPages(gFormScreen->CurrentPage());
        gFormScreen->LeaveCurrentPage();
        return true;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
        DiscardFormPages(gFormScreen->CurrentPage());
        return true;
    default:
        return false;
    }
}
