#include "ui/questions/action_control.h"

#include "forms/config_routing.h"
#include "forms/ifr_accessors.h"
#include "forms/setup_commands.h"
#include "ui/questions/question_change.h"

namespace {

// The fewest timer actions between two calls of a live action's driver.
constexpr UINT8 LIVE_ACTION_TICKS = 20;

// The driver is handed the prompt's id, so that it can rewrite the text.
EFI_STATUS RefreshLiveAction(const ControlRecord& action) {
    if (!action.Has(CONTROL_FLAG_INTERACTIVE)) {
        return EFI_SUCCESS;
    }
    std::array<UINT64, (IFR_REF_VALUE_SIZE + 7) / 8> value{action.PromptId};
    return CallConfigAccessCallback(SetupScreen(), action, EFI_BROWSER_ACTION_CHANGING,
                                    std::to_underlying(IfrType::Other), value.data());
}

} // namespace

EFI_STATUS ActionControl::Initialize(const ControlRecord& record) {
    RefreshCountdown = record.RefreshTicks();
    return QuestionRow::Initialize(record);
}

EFI_STATUS ActionControl::Draw() {
    DrawPrompt(TRY(IsGreyed()));
    return EFI_SUCCESS;
}

EFI_STATUS ActionControl::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return Tick();
    }
    if (IsReadOnly() || !IsChosenBy(action)) {
        return NOT_HANDLED;
    }
    Run();
    return EFI_SUCCESS;
}

void ActionControl::Run() const {
    // The driver may draw on the screen itself.
    HidePointer();
    gResetOnExit = gResetOnExit || ControlInfo.Has(CONTROL_FLAG_RESET_REQUIRED);
    Ignore(ChangeQuestion(ControlInfo, [this] { Ignore(RouteActionConfig(ControlInfo)); }));
}

EFI_STATUS ActionControl::Tick() {
    // Without an interval the count wraps, and so comes to zero every 256 ticks.
    if (--RefreshCountdown != 0) {
        return NOT_HANDLED;
    }
    RefreshCountdown = ControlInfo.RefreshTicks();
    if (!IsLiveAction(ControlInfo.Opcode)) {
        return EFI_SUCCESS;
    }
    RefreshCountdown = std::max(RefreshCountdown, LIVE_ACTION_TICKS);
    return RefreshLiveAction(ControlInfo);
}
