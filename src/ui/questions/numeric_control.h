// The row of a NUMERIC question: typed into, or stepped with '+' and '-'.
#pragma once

#include "ui/questions/numeric_rules.h"
#include "ui/questions/question_change.h"
#include "widgets/edit_control.h"

class NumericControl : public EditControl {
public:
    EFI_STATUS Initialize(const ControlRecord& record) override;
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    void Store() override;

    // Shows the current value, or the default in place of one that is out of range.
    void LoadValue();
    bool MeansAuto(StringView text) const;
    TypedNumber TypedValue() const;
    EFI_STATUS HandleKey(ActionRecord& action);
    void StepValue(bool increase);
    void NumericStoreValue(UINT64 value, NumericChange how) const;

    NumericRules Rules;
    UINT64 DefaultValue = 0;
    UINT64 Value = 0;
};
