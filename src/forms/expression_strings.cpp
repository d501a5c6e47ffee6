#include "forms/expression_operators.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/unicode_collation.h"
#include "uefi/text.h"

namespace {

using Value = ExpressionValue;

constexpr UINT64 NOT_FOUND_POSITION = UINT64_MAX;
// A few DUP and CATENATE opcodes could otherwise fill all memory.
constexpr UINTN MAX_TEXT_LENGTH = 4096;

// `shape` has a letter for each operand: 's' for a text, 'n' for an integer.
EFI_STATUS Expect(Operands operands, std::string_view shape) {
    const auto fits = [](const Value& operand, char kind) {
        return kind == 's' ? operand.IsString() : operand.IsInteger();
    };
    return std::ranges::equal(operands, shape, fits) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

Result<EFI_UNICODE_COLLATION2_PROTOCOL*> LocateCollation() {
    return LocateOnce<EFI_UNICODE_COLLATION2_PROTOCOL>();
}

// Of the digits with which an upper-case text begins.
Result<UINT64> ParseDigits(StringView text, UINTN base) {
    const StringView digits = StringView{u"0123456789ABCDEF"}.substr(0, base);
    UINT64 number = 0;
    for (const CHAR16 character : text.substr(0, text.find_first_not_of(digits))) {
        if (__builtin_mul_overflow(number, base, &number) ||
            __builtin_add_overflow(number, digits.find(character), &number)) {
            return EFI_BUFFER_TOO_SMALL;
        }
    }
    return number;
}

Result<Value> ExprToUint(IfrOpcode /*opcode*/, Operands operands) {
    if (operands[0].IsUndefined()) {
        return EFI_UNSUPPORTED;
    }
    if (!operands[0].IsString()) {
        return Value::OfNumber(operands[0].Number);
    }
    const String upper = ToUpper(operands[0].Text);
    const StringView text = upper;
    if (const UINTN prefix = text.find(u"0X"); prefix != StringView::npos) {
        return Value::OfNumber(TRY(ParseDigits(text.substr(prefix + 2), 16)));
    }
    return Value::OfNumber(TRY(ParseDigits(Trim(text), 10)));
}

Result<Value> ExprToString(IfrOpcode opcode, Operands operands) {
    static constexpr const CHAR16* FORMATS[] = {u"%ld", u"%ld", u"%lx", u"%lX"};
    const Value& operand = operands[0];
    if (operand.IsString()) {
        return operand;
    }
    if (operand.IsBoolean()) {
        return Value::OfText(operand.IsTrue() ? u"True" : u"False");
    }
    const UINT8 format = opcode.Get(IFR_OPERAND_FORMAT);
    if (!operand.IsInteger() || format >= std::size(FORMATS)) {
        return EFI_UNSUPPORTED;
    }
    return Value::OfText(Format(FORMATS[format], operand.Number));
}

Result<Value> ExprToBoolean(IfrOpcode /*opcode*/, Operands operands) {
    const Value& operand = operands[0];
    if (operand.IsNumber()) {
        return Value::OfBoolean(operand.IsTrue());
    }
    if (operand.Text == u"true" || operand.Text == u"false") {
        return Value::OfBoolean(operand.Text == u"true");
    }
    return Value{};
}

Result<Value> ExprChangeCase(IfrOpcode opcode, Operands operands) {
    auto* collation = TRY(LocateCollation());
    TRY(Expect(operands, "s"));
    Value result = operands[0];
    (opcode.Op() == IfrOp::ToLower ? collation->StrLwr : collation->StrUpr)(collation, result.Text.data());
    return result;
}

Result<Value> ExprLength(IfrOpcode /*opcode*/, Operands operands) {
    if (!operands[0].IsString()) {
        return EFI_INVALID_PARAMETER;
    }
    return Value::OfNumber(operands[0].Text.size());
}

Result<Value> ExprCatenate(IfrOpcode /*opcode*/, Operands operands) {
    TRY(Expect(operands, "ss"));
    if (operands[0].Text.size() + operands[1].Text.size() > MAX_TEXT_LENGTH) {
        return EFI_OUT_OF_RESOURCES;
    }
    return Value::OfText(operands[0].Text + operands[1].Text);
}

// The pattern, the text.
Result<Value> ExprMatch(IfrOpcode /*opcode*/, Operands operands) {
    TRY(Expect(operands, "ss"));
    auto* collation = TRY(LocateCollation());
    return Value::OfBoolean(collation->MetaiMatch(collation, operands[1].Text.c_str(), operands[0].Text.c_str()) != 0);
}

// The text, what to find, where to begin.
Result<Value> ExprFind(IfrOpcode opcode, Operands operands) {
    constexpr UINT8 IGNORE_CASE = 1;
    const UINT8 format = opcode.Get(IFR_OPERAND_FORMAT);
    if (format > IGNORE_CASE) {
        return EFI_UNSUPPORTED;
    }
    TRY(Expect(operands, "ssn"));
    const auto prepared = [&](const Value& text) { return format == IGNORE_CASE ? ToUpper(text.Text) : text.Text; };
    const String text = prepared(operands[0]);
    const UINT64 start = operands[2].Number;
    const UINTN position = start < text.size() ? text.find(prepared(operands[1]), start) : String::npos;
    return Value::OfNumber(position != String::npos ? position : NOT_FOUND_POSITION);
}

// The text, where to begin, how many characters.
Result<Value> ExprMid(IfrOpcode /*opcode*/, Operands operands) {
    TRY(Expect(operands, "snn"));
    const StringView text = operands[0].Text;
    return Value::OfText(text.substr(std::min<UINT64>(operands[1].Number, text.size()), operands[2].Number));
}

// The text, the delimiter, how many delimiters to pass.
Result<Value> ExprToken(IfrOpcode /*opcode*/, Operands operands) {
    TRY(Expect(operands, "ssn"));
    StringView rest = operands[0].Text;
    const StringView delimiter = operands[1].Text;
    const auto tokenEnd = [&] { return delimiter.empty() ? StringView::npos : rest.find(delimiter); };
    for (UINT64 left = operands[2].Number; left > 0; --left) {
        const UINTN end = tokenEnd();
        if (end == StringView::npos) {
            return Value::OfText(u"");
        }
        rest.remove_prefix(end + delimiter.size());
    }
    return Value::OfText(rest.substr(0, tokenEnd()));
}

bool IsInRanges(CHAR16 character, StringView ranges) {
    for (UINTN low = 0; low + 1 < ranges.size(); low += 2) {
        if (character >= ranges[low] && character <= ranges[low + 1]) {
            return true;
        }
    }
    return false;
}

// The text, pairs of a lowest and a highest character, where to begin.
Result<Value> ExprSpan(IfrOpcode opcode, Operands operands) {
    TRY(Expect(operands, "ssn"));
    const StringView text = operands[0].Text;
    UINT64 position = operands[2].Number;
    if (position >= text.size()) {
        return EFI_UNSUPPORTED;
    }
    const bool stopInRanges = opcode.Get(IFR_OPERAND_FORMAT) == 0;
    while (position < text.size() && IsInRanges(text[position], operands[1].Text) != stopInRanges) {
        ++position;
    }
    return Value::OfNumber(position);
}

} // namespace

std::optional<ExpressionOperator> FindStringOperator(IfrOp op) {
    switch (op) {
    case IfrOp::ToUint:
        return ExpressionOperator{1, ExprToUint};
    case IfrOp::ToString:
        return ExpressionOperator{1, ExprToString};
    case IfrOp::ToBoolean:
        return ExpressionOperator{1, ExprToBoolean};
    case IfrOp::ToLower:
    case IfrOp::ToUpper:
        return ExpressionOperator{1, ExprChangeCase};
    case IfrOp::Length:
        return ExpressionOperator{1, ExprLength};
    case IfrOp::Catenate:
        return ExpressionOperator{2, ExprCatenate};
    case IfrOp::Match:
        return ExpressionOperator{2, ExprMatch};
    case IfrOp::Find:
        return ExpressionOperator{3, ExprFind};
    case IfrOp::Mid:
        return ExpressionOperator{3, ExprMid};
    case IfrOp::Token:
        return ExpressionOperator{3, ExprToken};
    case IfrOp::Span:
        return ExpressionOperator{3, ExprSpan};
    default:
        return std::nullopt;
    }
}
