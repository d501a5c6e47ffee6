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

EFI_STATUS OptionSelector::Initialize(const ControlRecord& record) {
    TRY(OptionRow::Initialize(record));
    // A question that is not shown keeps its value, as it would if it were never drawn.
    if (!IsGreyed().has_value()) {
        return EFI_SUCCESS;
    }
    LoadOptions();
    if (IsStrayValue(CurrentValue())) {
        Ignore(SetQuestionNumber(ControlInfo.VariableIndex, GetQuestionOffset(ControlInfo),
                                 GetQuestionWidth(ControlInfo.Opcode), Options[Shown].Value));
    }
    return EFI_SUCCESS;
}

Result<UINT64> OptionSelector::CurrentValue() const {
    return GetQuestionNumber(ControlInfo.VariableIndex, GetQuestionOffset(ControlInfo),
                             GetQuestionWidth(ControlInfo.Opcode));
}

bool OptionSelector::IsStrayValue(const Result<UINT64>& current) const {
    return current && !FindOption(current) && !Options.empty() && !IsOrderVariable(ControlInfo.VariableIndex);
}

UINTN OptionSelector::FallbackOption() const {
    const UINTN smallest = std::ranges::min_element(Options, {}, &QuestionOption::Value) - Options.begin();
    const auto standard = GetQuestionNumber(ControlInfo.VariableIndex, GetQuestionOffset(ControlInfo),
                                            ControlInfo.DefaultWidth(), ValueSource::StandardDefaults);
    return FindOption(standard).value_or(smallest);
}

void OptionSelector::SyncValue() {
    const auto current = CurrentValue();
    if (const auto index = FindOption(current)) {
        Shown = *index;
    } else if (IsStrayValue(current)) {
        Shown = FallbackOption();
    }
}

EFI_STATUS OptionSelector::Activate(ActionCode code) {
    if (code == ACTION_SELECT || code == ACTION_CLICK) {
        OpenList();
    } else if (code != ACTION_INCREASE && code != ACTION_DECREASE) {
        return NOT_HANDLED;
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
    Ignore(ChangeQuestion(ControlInfo, [&] { Report(Options[index].Value); }));
}

void OptionSelector::Report(UINT64 value) const {
    if (Callback) {
        Callback(value);
    } else {
        OnQuestionValueChanged(ControlInfo, value);
    }
}
