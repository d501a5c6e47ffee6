#include "ui/questions/numeric_control.h"

#include "core/hii_strings.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "strings/questions.h"
#include "uefi/text.h"
#include "ui/question_events.h"
#include "widgets/help_tip.h"

namespace {

constexpr UINT8 WARNING_TEXT_COLOR = 12;

UINT64 ReadNumber(const ControlRecord& question, ValueSource source) {
    return GetQuestionNumber(question.VariableIndex, GetQuestionOffset(question), GetQuestionWidth(question.Opcode),
                             source)
        .value_or(0);
}

} // namespace

EFI_STATUS NumericControl::Initialize(const ControlRecord& record) {
    TRY(EditControl::Initialize(record));
    Rules = {record.Opcode, ReadPromptOptions(record)};
    TRY(InitializeField(Rules.MaxLength()));
    DefaultValue = Rules.Extend(ReadNumber(record, ValueSource::StandardDefaults));
    LoadValue();
    return EFI_SUCCESS;
}

void NumericControl::LoadValue() {
    Value = Rules.Extend(ReadNumber(ControlInfo, ValueSource::Current));
    if (!Rules.IsInRange(Value)) {
        Value = Rules.Limit(DefaultValue);
    }
    const bool isAuto = Rules.Options.AutoAllowed && Value == DefaultValue;
    SetText(isAuto ? OwnText(STR_AUTO) : Rules.FormatNumericValue(Value));
    TextColor = !isAuto && Rules.NeedsWarning(Value) ? WARNING_TEXT_COLOR : 0;
}

bool NumericControl::MeansAuto(StringView text) const {
    // What is not ASCII cannot have been typed, and is part of the translated word.
    const auto isWordy = [](CHAR16 character) { return IsLetter(character) || character > u'~'; };
    return Rules.Options.AutoAllowed && std::ranges::any_of(text, isWordy);
}

TypedNumber NumericControl::TypedValue() const {
    if (MeansAuto(Text())) {
        return {Rules.Limit(DefaultValue), !Rules.IsInRange(DefaultValue)};
    }
    TypedNumber typed = Rules.NumericTextToValue(Text());
    typed.Value = Rules.SnapToStep(typed.Value);
    return typed;
}

EFI_STATUS NumericControl::Draw() {
    TRY(IsGreyed());
    if (IsEditing()) {
        // The number as typed, before the range and the step correct it on Enter.
        TextColor =
            !MeansAuto(Text()) && Rules.NeedsWarning(Rules.NumericTextToValue(Text()).AsTyped) ? WARNING_TEXT_COLOR : 0;
    } else {
        LoadValue();
        DrawThemeIcon();
    }
    return EditControl::Draw();
}

EFI_STATUS NumericControl::HandleAction(ActionRecord& action) {
    if (IsReadOnly()) {
        return NOT_HANDLED;
    }
    if (action.IsPointer()) {
        return HandleClick(action);
    }
    return action.IsKey() ? HandleKey(action) : EditControl::HandleAction(action);
}

EFI_STATUS NumericControl::HandleKey(ActionRecord& action) {
    const auto editIf = [&](bool allowed) { return allowed ? EditControl::HandleAction(action) : NOT_HANDLED; };
    const CHAR16 character = action.Key.UnicodeChar;
    switch (const ActionCode code = action.Code()) {
    case ACTION_BACKSPACE:
    case ACTION_DELETE:
    case ACTION_SELECT:
        return editIf(true);
    case ACTION_LEFT:
    case ACTION_RIGHT:
    case ACTION_ABORT:
    case ACTION_HOME:
    case ACTION_END:
        return editIf(IsEditing());
    case ACTION_INCREASE:
    case ACTION_DECREASE:
        if (IsEditing() || !Rules.HasStep()) {
            return editIf(IsEditing() && Rules.IsSigned() && character != u'=');
        }
        StepValue(code == ACTION_INCREASE);
        return EFI_SUCCESS;
    case ACTION_ALPHA:
    case ACTION_NUMERIC:
        return editIf(Rules.Options.AutoAllowed || Rules.IsDigitOfBase(character));
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_PAGE_UP:
    case ACTION_PAGE_DOWN:
        return CommitEdit();
    default:
        if (character == u'.' && Rules.Options.Decimals != 0) {
            return editIf(true);
        }
        // Any other key stores what has been typed.
        const EFI_STATUS status = CommitEdit();
        return action.Key.ScanCode != SCAN_NULL ? NOT_HANDLED : status;
    }
}

void NumericControl::Store() {
    const TypedNumber typed = IsEditing() ? TypedValue() : TypedNumber{Value};
    if (typed.Adjusted) {
        ShowHelpTip(OwnText(STR_INPUT_ADJUSTED));
    }
    EndEdit(true);
    NumericStoreValue(typed.Value, NumericChange::Typed);
}

void NumericControl::StepValue(bool increase) {
    LoadValue();
    if (const auto stepped = Rules.NumericStepValue(Value, increase)) {
        NumericStoreValue(*stepped, increase ? NumericChange::Increased : NumericChange::Decreased);
    }
}

void NumericControl::NumericStoreValue(UINT64 value, NumericChange how) const {
    Ignore(ChangeQuestion(ControlInfo, [&] { OnQuestionValueChanged(ControlInfo, value); }, how));
}
