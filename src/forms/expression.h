// Evaluates the expressions of the forms: conditions, checks, rules, defaults, and the READ and WRITE of a mapped form.
#pragma once

#include "forms/expression_value.h"
#include "forms/form_records.h"

// The value of the expression that follows `opener`, an opcode of the control's package. Question ids are looked up
// from the control's page, and THIS is the control's question. The expression ends at the first opcode that is not an
// expression's, and must leave exactly one value.
Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, IfrOpcode opener);

// An expression that fails, or whose value is no number, does not hold.
bool ExpressionHolds(const ControlRecord& control, IfrOpcode opener);

bool IsExpressionOpcode(IfrOp op);

// Stores a number as a question's current value. Storing what is there already does not count as a change.
EFI_STATUS SetQuestionValueById(UINT16 questionId, UINT16 pageIndex, UINT64 value);
