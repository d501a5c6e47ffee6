#include "post/post_wait.h"

#include "core/boot_flow_state.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "forms/variable_storage.h"
#include "post/post_keys.h"
#include "protocols/browser_variables.h"
#include "uefi/byte_reader.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

namespace {

constexpr UINT16 DEFAULT_SECONDS = 10;
constexpr UINT16 ENDLESS_SECONDS = 0xFFFF;
constexpr UINT16 TICKS_PER_SECOND = 10;
constexpr PostTimeout LONGEST_TIMEOUT = NO_TIMEOUT - 1;

UINT16 ReadTimeoutSeconds() {
    const auto value = GetVariableByIndex(VAR_INDEX_BOOT_TIMEOUT);
    if (const auto seconds = ByteReader{value ? value->Span() : Bytes{}}.U16()) {
        return *seconds;
    }
    // Only a missing value is created: one that cannot be read now may be read at the next power-on.
    if (!value && value.error() == EFI_NOT_FOUND) {
        Ignore(SetVariableByIndex(VAR_INDEX_BOOT_TIMEOUT, BytesOf(DEFAULT_SECONDS)));
    }
    return DEFAULT_SECONDS;
}

// A timer that could not be had counts as run out: the machine must still boot.
bool IsOver(PostTimeout timeout, Event& timer) {
    return timeout != NO_TIMEOUT && (!timer || timer.Check());
}

} // namespace

PostTimeout ReadPostTimeout() {
    const UINT16 seconds = ReadTimeoutSeconds();
    if (seconds == ENDLESS_SECONDS) {
        return NO_TIMEOUT;
    }
    return seconds < LONGEST_TIMEOUT / TICKS_PER_SECOND ? seconds * TICKS_PER_SECOND : LONGEST_TIMEOUT;
}

// The wait keeps its timer to itself, so that another driver's forms, which stop the POST timers, leave the
// countdown running.
void RunPostWait(PostTimeout timeout) {
    Event timer;
    if (timeout != 0 && timeout != NO_TIMEOUT) {
        timer = CreateTimer(TimerRelative, Seconds(timeout) / TICKS_PER_SECOND).value_or(Event{});
    }
    SignalGuidNotify(PostWaitStartEventGuid);
    while (!IsPostRequestPending() && !IsOver(timeout, timer)) {
        CallHooks(HOOK_POLL_POST_KEYS, PollPostKeys);
        CallHooks(HOOK_POST_WAIT_LOOP);
    }
    SignalGuidNotify(PostWaitEndEventGuid);
}

bool IsPostRequestPending() {
    return IsSetupRequested() || gBootFlowState != BOOT_FLOW_NORMAL;
}
