// The expression opcodes whose result follows from their operands alone.
#pragma once

#include "forms/expression_value.h"
#include "forms/form_package.h"

#include <optional>

// In the order in which they were pushed.
using Operands = std::span<const ExpressionValue>;

struct ExpressionOperator {
    UINT8 OperandCount;
    Result<ExpressionValue> (*Apply)(IfrOpcode opcode, Operands operands);
};

// Constants, logic, comparisons and arithmetic.
std::optional<ExpressionOperator> FindNumberOperator(IfrOp op);
// Conversions and the operators on texts.
std::optional<ExpressionOperator> FindStringOperator(IfrOp op);

// Nothing for values that cannot be compared: an undefined one, or a text with a number.
std::optional<std::strong_ordering> CompareExprValues(const ExpressionValue& first, const ExpressionValue& second);
