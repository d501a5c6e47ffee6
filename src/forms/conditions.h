// Whether a control is shown, and whether the values entered pass their forms' checks.
#pragma once

#include "forms/form_records.h"

#include <vector>

enum ConditionResult : UINT8 {
    COND_VISIBLE = 0,
    COND_SUPPRESSED = 1,
    COND_GRAYED_OUT = 3,
    COND_INCONSISTENT = 4,
    COND_NO_SUBMIT = 5,
};

// Has the last word on every control's condition. The favourites page sets it to hide what is not marked.
using ConditionFilter = ConditionResult (*)(ConditionResult result, const ControlRecord& control);
void SetConditionFilter(ConditionFilter filter);

ConditionResult GetControlCondition(const ControlRecord& control);
// The result of one condition inside a question, such as the SUPPRESS_IF around an option.
ConditionResult EvaluateScopeCondition(const ControlRecord& control, IfrOpcode condition);

// True, after its message was shown, when an INCONSISTENT_IF of the page or a NO_SUBMIT_IF of any page holds.
bool CheckInconsistentIf(const PageRecord& page);
bool CheckNoSubmitIf();

// The default of a control with CONTROL_FLAG_EXPRESSION_DEFAULT, as its variable stores it. Empty when it has no value.
std::vector<UINT8> EvaluateDefaultExpression(const ControlRecord& control);
