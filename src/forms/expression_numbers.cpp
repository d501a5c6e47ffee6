#include "forms/expression_operators.h"
#include "forms/ifr_accessors.h"

namespace {

using Value = ExpressionValue;

constexpr UINT16 IFR_VERSION = 0x0231;
constexpr UINT64 SHIFT_MASK = 63;

Result<Value> Constant(IfrOpcode opcode, Operands /*operands*/) {
    const auto literal = [opcode](IfrType type) {
        return Value::OfNumber(opcode.NumberAt(IFR_CONSTANT_VALUE, GetTypeWidth(type)), type);
    };
    switch (opcode.Op()) {
    case IfrOp::Uint8:
        return literal(IfrType::Uint8);
    case IfrOp::Uint16:
        return literal(IfrType::Uint16);
    case IfrOp::Uint32:
        return literal(IfrType::Uint32);
    case IfrOp::Uint64:
        return literal(IfrType::Uint64);
    case IfrOp::True:
        return Value::OfBoolean(true);
    case IfrOp::False:
        return Value::OfBoolean(false);
    case IfrOp::Zero:
        return Value::OfNumber(0, IfrType::Uint8);
    case IfrOp::One:
        return Value::OfNumber(1, IfrType::Uint8);
    case IfrOp::Ones:
        return Value::OfNumber(UINT64_MAX);
    case IfrOp::Version:
        return Value::OfNumber(IFR_VERSION, IfrType::Uint16);
    default:
        return Value{};
    }
}

Result<Value> Logic(IfrOpcode opcode, Operands operands) {
    if (!std::ranges::all_of(operands, &Value::IsBoolean)) {
        return EFI_INVALID_PARAMETER;
    }
    switch (opcode.Op()) {
    case IfrOp::And:
        return Value::OfBoolean(operands[0].IsTrue() && operands[1].IsTrue());
    case IfrOp::Or:
        return Value::OfBoolean(operands[0].IsTrue() || operands[1].IsTrue());
    default:
        return Value::OfBoolean(!operands[0].IsTrue());
    }
}

Result<Value> Comparison(IfrOpcode opcode, Operands operands) {
    if (!operands[1].IsInteger() && !operands[1].IsBoolean() && !operands[1].IsString()) {
        return EFI_INVALID_PARAMETER;
    }
    const auto order = CompareExprValues(operands[0], operands[1]);
    if (!order) {
        return Value{};
    }
    switch (opcode.Op()) {
    case IfrOp::Equal:
        return Value::OfBoolean(std::is_eq(*order));
    case IfrOp::NotEqual:
        return Value::OfBoolean(std::is_neq(*order));
    case IfrOp::GreaterThan:
        return Value::OfBoolean(std::is_gt(*order));
    case IfrOp::GreaterEqual:
        return Value::OfBoolean(std::is_gteq(*order));
    case IfrOp::LessThan:
        return Value::OfBoolean(std::is_lt(*order));
    default:
        return Value::OfBoolean(std::is_lteq(*order));
    }
}

// Multiplication, division and the remainder take only the low 32 bits of their right operand, as forms written for
// other browsers expect.
constexpr UINT64 Low32(UINT64 value) {
    return value & 0xFFFFFFFFU;
}

Result<Value> Arithmetic(IfrOpcode opcode, Operands operands) {
    if (!std::ranges::all_of(operands, &Value::IsNumber)) {
        return EFI_INVALID_PARAMETER;
    }
    const UINT64 left = operands.front().Number;
    const UINT64 right = operands.back().Number;
    switch (opcode.Op()) {
    case IfrOp::BitwiseAnd:
        return Value::OfNumber(left & right);
    case IfrOp::BitwiseOr:
        return Value::OfNumber(left | right);
    case IfrOp::ShiftLeft:
        return Value::OfNumber(left << (right & SHIFT_MASK));
    case IfrOp::ShiftRight:
        return Value::OfNumber(left >> (right & SHIFT_MASK));
    case IfrOp::Add:
        return Value::OfNumber(left + right);
    case IfrOp::Subtract:
        return Value::OfNumber(left - right);
    case IfrOp::Multiply:
        return Value::OfNumber(left * Low32(right));
    case IfrOp::Divide:
        return Low32(right) != 0 ? Value::OfNumber(left / Low32(right)) : Value{};
    case IfrOp::Modulo:
        return Low32(right) != 0 ? Value::OfNumber(left % Low32(right)) : Value{};
    default:
        return Value::OfNumber(~left);
    }
}

Result<Value> Conditional(IfrOpcode /*opcode*/, Operands operands) {
    if (!operands[0].IsBoolean()) {
        return EFI_INVALID_PARAMETER;
    }
    return operands[0].IsTrue() ? operands[2] : operands[1];
}

} // namespace

std::optional<std::strong_ordering> CompareExprValues(const Value& first, const Value& second) {
    if (first.IsNumber() && second.IsNumber()) {
        return first.Number <=> second.Number;
    }
    if (first.IsString() && second.IsString()) {
        return first.Text <=> second.Text;
    }
    return std::nullopt;
}

std::optional<ExpressionOperator> FindNumberOperator(IfrOp op) {
    switch (op) {
    case IfrOp::Uint8:
    case IfrOp::Uint16:
    case IfrOp::Uint32:
    case IfrOp::Uint64:
    case IfrOp::True:
    case IfrOp::False:
    case IfrOp::Zero:
    case IfrOp::One:
    case IfrOp::Ones:
    case IfrOp::Version:
    case IfrOp::Undefined:
        return ExpressionOperator{0, Constant};
    case IfrOp::Not:
        return ExpressionOperator{1, Logic};
    case IfrOp::And:
    case IfrOp::Or:
        return ExpressionOperator{2, Logic};
    case IfrOp::Equal:
    case IfrOp::NotEqual:
    case IfrOp::GreaterThan:
    case IfrOp::GreaterEqual:
    case IfrOp::LessThan:
    case IfrOp::LessEqual:
        return ExpressionOperator{2, Comparison};
    case IfrOp::BitwiseNot:
        return ExpressionOperator{1, Arithmetic};
    case IfrOp::BitwiseAnd:
    case IfrOp::BitwiseOr:
    case IfrOp::ShiftLeft:
    case IfrOp::ShiftRight:
    case IfrOp::Add:
    case IfrOp::Subtract:
    case IfrOp::Multiply:
    case IfrOp::Divide:
    case IfrOp::Modulo:
        return ExpressionOperator{2, Arithmetic};
    case IfrOp::Conditional:
        return ExpressionOperator{3, Conditional};
    default:
        return std::nullopt;
    }
}
