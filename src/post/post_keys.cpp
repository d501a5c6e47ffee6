#include "post/post_keys.h"

#include "boot/hot_key_options.h"
#include "core/boot_flow_state.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "core/key_actions.h"
#include "core/pointer.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "core/start_undo.h"
#include "graphics/logo_screen.h"
#include "post/boot_flow.h"
#include "post/post_manager.h"
#include "post/post_wait.h"
#include "post/text_post_screen.h"
#include "protocols/post_key_poll.h"
#include "protocols/post_state_record.h"
#include "strings/post.h"
#include "uefi/protocol.h"
#include "uefi/status_code.h"
#include "widgets/graphic_screen.h"
#include "widgets/input_source.h"
#include "widgets/key_reader.h"

namespace {

constexpr UINT64 POLL_PERIOD = Milliseconds(500);
constexpr EFI_STATUS_CODE_VALUE SETUP_REQUESTED_CODE = 0x8101;

bool gBootMenuNoticeShown = false;

bool IsPlain(const KeyRecord& key, UINT16 scanCode) {
    return key.ScanCode == scanCode && key.UnicodeChar == CHAR_NULL && ShiftStateMatches(key.KeyShiftState, 0);
}

// Reported once, however often the key is pressed.
void AskForSetup() {
    if (!IsSetupRequested()) {
        RequestSetup();
        Ignore(ReportStatusCode(EFI_PROGRESS_CODE, SETUP_REQUESTED_CODE));
    }
}

void RequestBootMenu() {
    if (!std::exchange(gBootMenuNoticeShown, true)) {
        Ignore(ShowPostMessage(OwnText(STR_ENTERING_BOOT_MENU).c_str()));
    }
    RequestBootFlow(BOOT_FLOW_BOOT_MENU);
}

void LeaveLogoScreen() {
    LeaveQuietBoot();
    HidePointer();
    ClearLogoScreen();
    CallHooks(HOOK_LEAVE_QUIET_BOOT);
    RedrawPostScreen();
}

void ActOnKey(const KeyRecord& key) {
    if (IsPlain(key, SCAN_DELETE) || key.Ps2ScanCode == PS2_SCAN_DELETE || IsPlain(key, SCAN_F2)) {
        AskForSetup();
    } else if (IsPlain(key, SCAN_F11)) {
        RequestBootMenu();
    } else if (const auto option = MatchHotKeyOption(key)) {
        gHotKeyBootOption = option;
        RequestBootFlow(BOOT_FLOW_HOT_KEY_BOOT);
    } else if (MatchOemHotKey(key)) {
        RequestBootFlow(BOOT_FLOW_OEM_HOT_KEY);
    } else if (key.UnicodeChar == CHAR_TAB && key.ScanCode == SCAN_NULL && gLogoScreenShown) {
        LeaveLogoScreen();
    }
}

void EFIAPI OnPostKeyTimer(EFI_EVENT /*event*/, void* /*context*/) {
    // While a driver shows a box, or a loop of ours runs (a hand-shake hook may run a whole tool), the keys are for
    // that.
    if (!IsOverlayScreenUp() && !InputSource::AnyOpen()) {
        CallHooks(HOOK_POLL_POST_KEYS, PollPostKeys);
    }
}

EFI_STATUS EFIAPI PollPostKeysService(BOOLEAN* enterSetup, UINT32* bootFlow) {
    if (enterSetup == nullptr || bootFlow == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    CallHooks(HOOK_POLL_POST_KEYS, PollPostKeys);
    *enterSetup = IsSetupRequested();
    *bootFlow = gBootFlowState;
    return IsPostRequestPending() ? EFI_SUCCESS : EFI_NOT_READY;
}

EFI_STATUS EFIAPI StopPostKeyTimer() {
    gPostKeyTimer.Close();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReservedService() {
    return EFI_SUCCESS;
}

PostKeyPollProtocol gPostKeyPoll{PollPostKeysService, StopPostKeyTimer, ReservedService};
EFI_HANDLE gPostKeyPollHandle = nullptr;

} // namespace

void PollPostKeys() {
    if (gST->ConIn == nullptr || IsPostRequestPending()) {
        return;
    }
    while (const auto key = ReadWaitingKey()) {
        ActOnKey(*key);
    }
}

void StartPostKeyTimer() {
    if (!gPostKeyTimer) {
        gPostKeyTimer = CreateTimer(TimerPeriodic, POLL_PERIOD, OnPostKeyTimer).value_or(Event{});
        gPostKeyTimer.Signal();
    }
}

EFI_STATUS InstallPostKeyPollProtocol() {
    TRY(InstallProtocol(gPostKeyPollHandle, gPostKeyPoll));
    UndoIfStartFails([] { Ignore(UninstallProtocol(std::exchange(gPostKeyPollHandle, nullptr), gPostKeyPoll)); });
    return LocateProtocol<PostStateRecordProtocol>().Status();
}

bool CheckPostStateRecord() {
    return false;
}

void PollPointerDuringPost() {
    auto* pointer = FindProtocol<MousePointerProtocol>();
    if (pointer == nullptr) {
        return;
    }
    UINT32 event = POINTER_EVENT_NONE;
    Ignore(pointer->Poll(pointer, 0, 0, 0));
    Ignore(pointer->GetEvent(pointer, &event));
    if (gPostStatus == POST_STATUS_BOOTING || event == POINTER_EVENT_BACK || event == POINTER_EVENT_CLICK ||
        event == POINTER_EVENT_SELECT) {
        CancelPostTimeoutTimer();
    }
}
