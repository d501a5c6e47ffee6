#include "board/boot_failure.h"

#include "board/post_notice.h"
#include "core/hii_strings.h"
#include "core/post_state.h"
#include "post/post_manager.h"
#include "protocols/boot_failure_state.h"
#include "strings/board_hooks.h"
#include "uefi/format.h"
#include "uefi/protocol.h"

namespace {

constexpr UINT8 COUNTDOWN_SECONDS = 10;

bool HasFailedRepeatedly(const BootFailureStateProtocol& state) {
    return state.PromptEnabled != 0 && (state.Failed != 0 || (state.Suspected != 0 && state.Excused == 0));
}

// Each of the countdown's texts starts with a carriage return, and so replaces the one before.
void ShowCountdown(const String& text) {
    Ignore(gPostManager.ShowPostMessageEx(text.c_str(), MESSAGE_AT_CURSOR));
}

void BootFailureCountdownTick(UINT8 secondsLeft) {
    if (secondsLeft == 0) {
        ShowPostLine(STR_BOOTING_NOW);
    } else {
        // The blank covers the last character of the longer line for ten seconds.
        ShowCountdown(Format(OwnText(STR_BOOTING_AFTER_SECONDS), secondsLeft) + u' ');
    }
}

// True when the user asks for setup in time.
bool CountDown(const Event& timer) {
    for (UINT8 secondsLeft = COUNTDOWN_SECONDS; secondsLeft != 0;) {
        const NoticeInput input = WaitForNoticeInput(timer);
        if (input == NoticeInput::EnterSetup) {
            return true;
        }
        if (input == NoticeInput::Tick) {
            BootFailureCountdownTick(--secondsLeft);
        }
    }
    return false;
}

} // namespace

void BootFailurePrompt() {
    auto* state = FindProtocol<BootFailureStateProtocol>();
    if (state == nullptr || !HasFailedRepeatedly(*state) || gST->ConIn == nullptr) {
        return;
    }
    Ignore(gPostManager.SwitchToPostScreen());
    ShowPostLine(STR_BOOT_FAILED_BEFORE);
    ShowCountdown(OwnText(STR_BOOTING_AFTER_TEN_SECONDS));
    const PostKeysOnHold hold;
    if (const auto timer = CreateTimer(TimerPeriodic, Seconds(1)); timer && CountDown(*timer)) {
        state->EnterSetup = 1;
    }
}

void CheckBootFailureSetupRequest() {
    const auto* state = FindProtocol<BootFailureStateProtocol>();
    if (state != nullptr && state->EnterSetup != 0) {
        RequestSetup();
    }
}
