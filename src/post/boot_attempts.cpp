#include "post/boot_attempts.h"

#include "boot/boot_targets.h"
#include "boot/enumeration.h"
#include "boot/launch.h"
#include "boot/load_option_list.h"
#include "core/boot_flow_state.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "forms/legacy_dev_order.h"
#include "post/boot_flow.h"
#include "post/post_keys.h"
#include "strings/boot.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/variable.h"

#include <algorithm>

namespace {

constexpr UINTN RETRY_MICROSECONDS = 1'000'000;

bool IsActiveOption(UINT16 number) {
    const BootOption* option = FindBootOption(number);
    return option != nullptr && option->IsActive();
}

// A group of legacy devices needs an enabled one, and those stand first.
bool IsWorthAnAttempt(UINT16 number) {
    if (!IsActiveOption(number)) {
        return false;
    }
    const BootOption& option = *FindBootOption(number);
    return !option.IsBbsGroup() ||
           (FirstLegacyIndex(option).value_or(LEGACY_DEVICE_DISABLED) & LEGACY_DEVICE_DISABLED) == 0;
}

bool PollForSetupRequest() {
    CallHooks(HOOK_POLL_POST_KEYS, PollPostKeys);
    return IsSetupRequested();
}

// The key stays in the queue.
void AskForKey() {
    if (gST->ConOut != nullptr) {
        Ignore(gST->ConOut->OutputString(gST->ConOut, OwnText(STR_NO_BOOT_OPTION).c_str()));
    }
    UINTN index = 0;
    if (gST->ConIn == nullptr || IsError(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index))) {
        Ignore(gBS->Stall(RETRY_MICROSECONDS));
    }
}

void StopInputUnlessSetupIsNext() {
    if (!IsSetupRequested()) {
        StopPostInput();
    }
}

void FallBackWithoutOptions() {
    for (EFI_STATUS status = RunBootFlowFallback(); status == EFI_NOT_STARTED;) {
        AskForKey();
        if (PollForSetupRequest()) {
            return;
        }
        status = RunBootFlowFallback();
        DropBootFlowRequest();
    }
    StopInputUnlessSetupIsNext();
}

std::optional<EFI_STATUS> WalkBootOrder(std::span<const UINT16> order) {
    StopInputUnlessSetupIsNext();
    bool isFirstAttempt = true;
    for (auto rest = order; !rest.empty();) {
        const auto fromHere = std::exchange(rest, rest.subspan(1));
        if (!IsWorthAnAttempt(fromHere.front())) {
            continue;
        }
        const EFI_STATUS status = BootOptionByNumber(fromHere.front(), fromHere);
        if (std::exchange(isFirstAttempt, false)) {
            SignalGuidNotify(FirstBootReturnEventGuid);
            if (gBootFlowState == BOOT_FLOW_FIRST_OPTION_ONLY) {
                return status;
            }
        }
        if (rest.empty() && RunBootFlowFallback() == EFI_NOT_STARTED && !PollForSetupRequest()) {
            rest = order;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<EFI_STATUS> AttemptBoot(EFI_STATUS status) {
    if (const auto next = ReadVariable<UINT16>(u"BootNext", EFI_GLOBAL_VARIABLE)) {
        // Only the first option has been read. The variable stays for the full hand-shake that follows.
        if (gBootFlowState == BOOT_FLOW_FIRST_OPTION_ONLY) {
            return status;
        }
        Ignore(DeleteVariable(u"BootNext", EFI_GLOBAL_VARIABLE));
        Ignore(BootOptionByNumber(*next));
    }
    Buffer<UINT16> order = ReadBootOrder();
    order.Truncate(std::ranges::find_if_not(order, IsActiveOption) - order.begin());
    if (order.empty()) {
        FallBackWithoutOptions();
        return std::nullopt;
    }
    return WalkBootOrder(order);
}
