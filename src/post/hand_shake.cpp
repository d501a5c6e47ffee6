#include "post/hand_shake.h"

#include "boot/enumeration.h"
#include "boot/launch.h"
#include "core/boot_flow_state.h"
#include "core/hooks.h"
#include "core/languages.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "forms/password_record.h"
#include "forms/system_access.h"
#include "forms/variable_cache.h"
#include "post/boot_attempts.h"
#include "post/boot_flow.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/post_wait.h"
#include "post/sign_on.h"
#include "protocols/browser_variables.h"
#include "ui/login.h"
#include "ui/run_setup.h"
#include "ui/shut_down.h"

namespace {

void LoadCurrentValuesOnce() {
    if (!gCurrentValues.IsLoaded()) {
        Ignore(LoadVariableCache());
    }
}

void PrepareForWait() {
    CallHooks(HOOK_POST_MANAGER_HANDSHAKE);
    EnsurePostScreen();
    LoadCurrentValuesOnce();
    gPostKeyTimer.Close();
    DropToApplicationLevel();
    Ignore(EnumerateLoadOptions());
    BuildLanguageList();
    FormatVersionStrings();
    EnterPhase(POST_STATUS_BOOT_FLOW);
}

// A stored request goes before one that a key has made so far. False when that request is for the first option only and
// the user wants more: the platform then has to connect the rest of the machine and call again.
bool SettleEarlyRequest() {
    if (!IsPostRequestPending()) {
        return true;
    }
    const BootFlow stored = ReadStoredBootFlow();
    if (stored == BOOT_FLOW_FIRST_OPTION_ONLY && (gBootFlowState != stored || IsSetupRequested())) {
        return false;
    }
    if (stored == BOOT_FLOW_NORMAL) {
        StoreBootFlow(gBootFlowState);
    } else {
        DropBootFlowRequest();
    }
    return true;
}

// The wait, with the requests before and after it. Gives the status of the request before it, or nothing when the
// first option cannot be booted without the user.
std::optional<EFI_STATUS> WaitForRequests() {
    PostTimeout timeout = ReadPostTimeout();
    CallHooks(HOOK_POLL_POST_KEYS, PollPostKeys);
    if (!SettleEarlyRequest()) {
        return std::nullopt;
    }
    const EFI_STATUS status = RunBootFlowRecord();
    if (status == EFI_UNSUPPORTED) {
        StayInSetup();
        timeout = NO_TIMEOUT;
    } else if (status == EFI_NOT_STARTED || gPostStatus == POST_STATUS_BOOT_MENU) {
        // Whoever has left the boot menu, or the flash screen that shares its phase, has answered already, and would
        // wait before a black screen.
        timeout = 0;
    }
    if (gBootFlowState != BOOT_FLOW_FIRST_OPTION_ONLY) {
        DropBootFlowRequest();
    } else if (gSystemAccessLevel == SYSTEM_ACCESS_NONE && GetInstalledPasswords().Any()) {
        return std::nullopt;
    }
    RunPostWait(timeout);
    if (!gStayInSetup && gBootFlowState != BOOT_FLOW_NORMAL) {
        StoreBootFlow(gBootFlowState);
        Ignore(RunBootFlowRecord());
    }
    return status;
}

EFI_STATUS EnterSetup() {
    const SetupFromHandShake owner;
    EnterPhase(POST_STATUS_ENTER_SETUP);
    if (gST->ConIn != nullptr) {
        Ignore(gST->ConIn->Reset(gST->ConIn, false));
    }
    CancelPostTimeoutTimer();
    return RunSetup();
}

EFI_STATUS CheckPasswordAndServeSetupRequest(EFI_STATUS status) {
    CheckPasswordWithUsbKey(false);
    LoadCurrentValuesOnce();
    return IsSetupRequested() ? EnterSetup() : status;
}

// Preparing for setup is what creates the password record, and with it the choice of a quiet boot.
EFI_STATUS CreateMissingPasswordRecord(EFI_STATUS status) {
    const auto record = GetCurrentVariable(VAR_INDEX_PASSWORDS);
    return record && record->size() >= PASSWORD_RECORD_SIZE ? status : ShutDownBrowser(LoadSetupState());
}

EFI_STATUS AlternateSetupAndBoot(EFI_STATUS status) {
    for (;; RequestSetup()) {
        status = CheckPasswordAndServeSetupRequest(status);
        if (gStayInSetup) {
            continue;
        }
        status = CreateMissingPasswordRecord(status);
        EnterPhase(POST_STATUS_BOOTING);
        CallHooks(HOOK_POST_COMPLETE);
        if (const auto final = AttemptBoot(status)) {
            return *final;
        }
    }
}

// The platform calls again, and that call must not find the same request: it would return the same way for ever.
void EndHandShake() {
    DropBootFlowRequest();
    LeaveHandShake();
    StoreBootFlow(BOOT_FLOW_NORMAL);
    EndTpmBootFlow();
}

} // namespace

EFI_STATUS EFIAPI HandShake() {
    if (EnterHandShake() != 1) {
        RequestSetup();
        const EFI_STATUS status = CheckPasswordAndServeSetupRequest(EFI_UNSUPPORTED);
        LeaveHandShake();
        return status;
    }
    PrepareForWait();
    const auto requested = WaitForRequests();
    const EFI_STATUS status = requested ? AlternateSetupAndBoot(*requested) : EFI_UNSUPPORTED;
    EndHandShake();
    return status;
}
