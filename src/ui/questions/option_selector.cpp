#include "ui/questions/option_selector.h"

#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/question_value.h"
#include "ui/question_events.h"
#include "ui/questions/question_change.h"

std::optional<UINTN> OptionSelector::FindOption(const Result<UINT64>& value) const {
    const auto found = value ? std::ranges::find(Options, *value, &QuestionOption::Value) : Options.end();
    return found != Options.end() ? std::optional<UINTN>{found - Options.begin()} : std::nullopt;
}

// A value that no option has is replaced by the standard default, or else by the smallest option.
void OptionSelector::SyncValue() {
    const UINT32 variable = ControlInfo.VariableIndex;
    const UINTN offset = GetQuestionOffset(ControlInfo);
    const UINTN width = GetQuestionWidth(ControlInfo.Opcode);
    const auto current = GetQuestionNumber(variable, offset, width);
    if (const auto index = FindOption(current)) {
        Shown = *index;
        return;
    }
    if (!current || Options.empty() || IsOrderVariable(variable)) {
        return;
    }
    const UINTN smallest = std::ranges::min_element(Options, {}, &QuestionOption::Value) - Options.begin();
    Shown = FindOption(GetQuestionNumber(variable, offset, ControlInfo.DefaultWidth(), ValueSource::StandardDefaults))
                .value_or(smallest);
    Ignore(SetQuestionNumber(variable, offset, width, Options[Shown].Value));
}

EFI_STATUS OptionSelector::Activate(ActionCode code) {
    if (code == ACTION_SELECT || code == ACTION_CLICK) {
        OpenList();
    } else if (code != ACTION_INCREASE && code != ACTION_DECREASE) {
        return EFI_UNSUPPORTED;
    } else if (IsOrderVariable(ControlInfo.VariableIndex)) {
        MoveEntry(code == ACTION_INCREASE);
    } else {
        StepOption(code == ACTION_INCREASE);
    }
    return EFI_SUCCESS;
}

void OptionSelector::StepOption(bool forward) {
    const UINTN count = Options.size();
    for (UINTN distance = 1; distance <= count; ++distance) {
        const UINTN index = (forward ? Shown + distance : Shown + count - distance) % count;
        if (!OptionText(index).empty()) {
            Commit(index);
            return;
        }
    }
}

void OptionSelector::MoveEntry(bool up) const {
    if (const auto neighbour = GetAdjacentOrderEntry(ControlInfo.VariableIndex, GetQuestionOffset(ControlInfo), up)) {
        Report(*neighbour);
    }
}

void OptionSelector::OnListClosed(std::optional<UINTN> chosen) {
    if (chosen && *chosen != Shown && *chosen < Options.size()) {
        Commit(*chosen);
    }
}

void OptionSelector::Commit(UINTN index) {
    Shown = index;
    ChangeQuestion(ControlInfo, [&] { Report(Options[index].Value); });
}

void OptionSelector::Report(UINT64 value) const {
    if (Callback) {
        Callback(value);
    } else {
        OnQuestionValueChanged(ControlInfo, value);
    }
}
