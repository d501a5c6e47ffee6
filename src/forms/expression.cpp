#include "forms/expression.h"

#include "core/hii_strings.h"
#include "forms/expression_operators.h"
#include "forms/form_database.h"
#include "forms/hii_forms.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "uefi/byte_reader.h"

namespace {

using Value = ExpressionValue;
using ValueStack = std::vector<Value>;

// Rules may refer to each other in a circle, or each to the next many times over.
constexpr int MAX_NESTING = 16;
constexpr int MAX_STEPS = 10000;

// The part of a variable that holds a number.
struct Slice {
    UINT32 Variable = NO_VARIABLE;
    UINT32 Offset = 0;
    UINT32 Width = 0;

    static Slice Of(const ControlRecord& question) {
        return {question.VariableIndex, GetQuestionOffset(question),
                std::min<UINT32>(GetQuestionWidth(question.Opcode), sizeof(UINT64))};
    }

    UINT64 Read() const { return GetQuestionNumber(Variable, Offset, Width).value_or(0); }

    // Conditions are evaluated at every draw, which must not leave the values marked as changed.
    EFI_STATUS Write(UINT64 number) const {
        const UINT64 mask = Width < sizeof(UINT64) ? (UINT64{1} << (8 * Width)) - 1 : UINT64_MAX;
        return Read() == (number & mask) ? EFI_SUCCESS : SetQuestionNumber(Variable, Offset, Width, number);
    }
};

// A page whose formset has been removed has no questions to read. Page 0 belongs to no formset.
bool IsRemovedPage(UINT16 pageIndex) {
    const PageRecord* page = pageIndex != 0 ? GetPageRecord(pageIndex) : nullptr;
    return page != nullptr && page->HiiHandle == nullptr;
}

// A question that does not exist, or has no storage, reads as 0.
Result<Value> GetQuestionValueById(UINT16 questionId, UINT16 pageIndex) {
    if (IsRemovedPage(pageIndex)) {
        return EFI_NOT_FOUND;
    }
    const ControlRecord* question = Forms().FindQuestion(pageIndex, questionId);
    if (question == nullptr) {
        return Value::OfNumber(0);
    }
    const IfrType type = question->Opcode.Op() == IfrOp::Checkbox ? IfrType::Boolean : IfrType::Uint64;
    return Value::OfNumber(Slice::Of(*question).Read(), type);
}

Result<Value> GetQuestionText(const ControlRecord& question) {
    std::vector<UINT8> stored(GetQuestionWidth(question.Opcode));
    Ignore(GetQuestionValue(question.VariableIndex, GetQuestionOffset(question), stored));
    const String text = TRY(ByteReader{stored}.Ucs2Field(stored.size() / sizeof(CHAR16)));
    if (text.empty()) {
        return EFI_NOT_STARTED;
    }
    return Value::OfText(text);
}

bool IsInList(IfrOpcode eqIdValList, UINT16 value) {
    ByteReader list{eqIdValList.DataFrom(IFR_EQ_LIST_VALUES)};
    for (int left = eqIdValList.Get(IFR_EQ_LIST_COUNT); left > 0 && list.Remaining() >= sizeof(UINT16); --left) {
        if (*list.U16() == value) {
            return true;
        }
    }
    return false;
}

Result<Value> Pop(ValueStack& stack) {
    if (stack.empty()) {
        return EFI_ACCESS_DENIED;
    }
    Value top = std::move(stack.back());
    stack.pop_back();
    return top;
}

Result<UINT16> PopId(ValueStack& stack) {
    const Value id = TRY(Pop(stack));
    if (!id.IsInteger() || id.Number > UINT16_MAX) {
        return EFI_NOT_FOUND;
    }
    return static_cast<UINT16>(id.Number);
}

std::optional<ExpressionOperator> FindOperator(IfrOp op) {
    return FindNumberOperator(op).or_else([op] { return FindStringOperator(op); });
}

// One evaluation. Reading a value may call its driver, which may remove the control: so this keeps what it needs.
class Evaluator {
public:
    Evaluator(const ControlRecord& control, IfrOpcode opener)
        : Package{control.Package}, Handle{control.HiiHandle}, Page{control.PageNumber}, QuestionId{control.QuestionId},
          InCheck{IsCheck(opener.Op())} {}

    // From `first` to `limit`, or to an earlier opcode that is not an expression's.
    Result<Value> Evaluate(IfrOpcode first, IfrOpcode limit, int nesting) {
        if (nesting > MAX_NESTING) {
            return EFI_INVALID_PARAMETER;
        }
        ValueStack stack;
        for (IfrOpcode opcode = first; opcode != limit && IsExpressionOpcode(opcode.Op());
             opcode = opcode.Op() == IfrOp::Map ? opcode.NextAfterScope() : opcode.Next()) {
            if (++Steps > MAX_STEPS) {
                return EFI_INVALID_PARAMETER;
            }
            stack.push_back(TRY(Run(opcode, stack, nesting)));
            if (Ended) {
                return Value{};
            }
        }
        if (stack.size() > 1) {
            return EFI_INVALID_PARAMETER;
        }
        return Pop(stack);
    }

private:
    // Pops the opcode's operands and gives the value to push.
    Result<Value> Run(IfrOpcode opcode, ValueStack& stack, int nesting) {
        switch (opcode.Op()) {
        case IfrOp::EqIdVal:
            return Value::OfBoolean(TRY(NamedQuestion(opcode)).Number == opcode.Get(IFR_EQ_VALUE));
        case IfrOp::EqIdId:
            return Value::OfBoolean(TRY(NamedQuestion(opcode)).Number ==
                                    TRY(GetQuestionValueById(opcode.Get(IFR_EQ_SECOND_ID), Page)).Number);
        case IfrOp::EqIdValList:
            return Value::OfBoolean(IsInList(opcode, TRY(NamedQuestion(opcode)).Number));
        case IfrOp::QuestionRef1:
            return NamedQuestion(opcode);
        case IfrOp::QuestionRef2:
            return GetQuestionValueById(TRY(PopId(stack)), Page);
        case IfrOp::QuestionRef3:
            return ReferredQuestion(TRY(PopId(stack)), opcode);
        case IfrOp::This:
            return OwnQuestion();
        case IfrOp::StringRef1:
            return GetHiiString(Handle, opcode.Get(IFR_OPERAND_ID)).transform(Value::OfText).value_or(Value{});
        case IfrOp::StringRef2:
            return Value::OfText(HiiText(Handle, TRY(PopId(stack))));
        case IfrOp::Dup:
            stack.push_back(TRY(Pop(stack)));
            return stack.back();
        case IfrOp::RuleRef:
            return EvaluateRule(opcode.Get(IFR_RULE_ID), nesting);
        case IfrOp::Get:
            return Value::OfNumber(TRY(AccessedSlice(opcode)).Read());
        case IfrOp::Set:
            return Store(opcode, TRY(Pop(stack)));
        case IfrOp::Map:
            return EvaluateMap(opcode, TRY(Pop(stack)), nesting);
        default:
            return Apply(*FindOperator(opcode.Op()), opcode, stack);
        }
    }

    static Result<Value> Apply(ExpressionOperator operation, IfrOpcode opcode, ValueStack& stack) {
        if (stack.size() < operation.OperandCount) {
            return EFI_ACCESS_DENIED;
        }
        auto result = operation.Apply(opcode, Operands{stack}.last(operation.OperandCount));
        stack.resize(stack.size() - operation.OperandCount);
        return result;
    }

    Result<Value> NamedQuestion(IfrOpcode opcode) const {
        return GetQuestionValueById(opcode.Get(IFR_OPERAND_ID), Page);
    }

    // A device with several formsets leaves the whole expression without a value.
    Result<Value> ReferredQuestion(UINT16 questionId, IfrOpcode opcode) {
        const auto page = FindReferredPage(opcode);
        if (!page && page.error() == EFI_NO_MAPPING) {
            Ended = true;
            return Value{};
        }
        return GetQuestionValueById(questionId, TRY(page));
    }

    Result<Value> OwnQuestion() const {
        const ControlRecord* question = InCheck ? Forms().FindQuestion(Page, QuestionId) : nullptr;
        if (question != nullptr && question->ControlType == CONTROL_STRING) {
            return GetQuestionText(*question);
        }
        return GetQuestionValueById(QuestionId, Page);
    }

    // A page of the formset that a QUESTION_REF3 names by its GUID or by its driver's device path.
    Result<UINT16> FindReferredPage(IfrOpcode opcode) const {
        const EFI_GUID formSet = opcode.Get(IFR_QUESTION_REF3_FORM_SET);
        for (const PageRecord& page : Forms().Pages) {
            if (formSet != EFI_GUID{} && page.HiiHandle != nullptr && Forms().FormSetGuid(page) == formSet) {
                return page.PageNumber;
            }
        }
        const EFI_STRING_ID pathId = opcode.Get(IFR_QUESTION_REF3_DEVICE_PATH);
        return pathId != 0 ? FindPageOfDevice(HiiText(Handle, pathId)) : Page;
    }

    // EFI_NO_MAPPING when the device has several formsets.
    Result<UINT16> FindPageOfDevice(StringView path) const {
        const PageRecord* match = nullptr;
        for (const PageRecord& page : Forms().Pages) {
            const bool isRoot = page.ParentPage == 0 || page.Has(PAGE_FLAG_OTHER_FORMSET);
            if (!isRoot || page.PageNumber == 0 || page.HiiHandle == nullptr || !DriverPathIs(page.HiiHandle, path)) {
                continue;
            }
            if (match != nullptr && match->HiiHandle != page.HiiHandle) {
                return EFI_NO_MAPPING;
            }
            match = &page;
        }
        return match != nullptr ? match->PageNumber : Page;
    }

    Result<Value> EvaluateRule(UINT8 ruleId, int nesting) {
        for (UINT32 index = 0; const ControlRecord* rule = GetPageControl(Page, index); ++index) {
            if (rule->ControlType == CONTROL_RULE && rule->QuestionId == ruleId) {
                const SharedFormPackage keptAlive = rule->Package;
                return Evaluate(rule->Opcode.Next(), {}, nesting + 1);
            }
        }
        return EFI_NOT_FOUND;
    }

    Result<Slice> AccessedSlice(IfrOpcode opcode) const {
        const auto variable = Forms().FindVariableByVarStoreId(Handle, opcode.Get(IFR_ACCESS_STORE_ID));
        if (!variable) {
            return EFI_NOT_FOUND;
        }
        return Slice{*variable, opcode.Get(IFR_ACCESS_STORE_INFO), GetTypeWidth(opcode.Get(IFR_ACCESS_TYPE))};
    }

    Result<Value> Store(IfrOpcode opcode, const Value& value) const {
        if (value.IsNumber()) {
            TRY(TRY(AccessedSlice(opcode)).Write(value.Number));
        }
        return value;
    }

    // The scope holds pairs of expressions: what to match, and the result for it.
    Result<Value> EvaluateMap(IfrOpcode map, const Value& key, int nesting) {
        bool isResult = false;
        bool matched = false;
        for (const IfrOpcode expression : map.Children()) {
            if (isResult && matched) {
                return Evaluate(expression, expression.NextAfterScope(), nesting + 1);
            }
            if (!isResult) {
                const Value match = TRY(Evaluate(expression, expression.NextAfterScope(), nesting + 1));
                matched = CompareExprValues(key, match) == std::strong_ordering::equal;
            }
            isResult = !isResult;
        }
        return Value{};
    }

    SharedFormPackage Package;
    EFI_HII_HANDLE Handle;
    UINT16 Page;
    UINT16 QuestionId;
    bool InCheck;
    int Steps = 0;
    bool Ended = false;
};

} // namespace

bool IsExpressionOpcode(IfrOp op) {
    switch (op) {
    case IfrOp::EqIdVal:
    case IfrOp::EqIdId:
    case IfrOp::EqIdValList:
    case IfrOp::QuestionRef1:
    case IfrOp::QuestionRef2:
    case IfrOp::QuestionRef3:
    case IfrOp::This:
    case IfrOp::StringRef1:
    case IfrOp::StringRef2:
    case IfrOp::Dup:
    case IfrOp::RuleRef:
    case IfrOp::Get:
    case IfrOp::Set:
    case IfrOp::Map:
        return true;
    default:
        return FindOperator(op).has_value();
    }
}

Result<ExpressionValue> EvaluateExpression(const ControlRecord& control, IfrOpcode opener) {
    return Evaluator{control, opener}.Evaluate(opener.Next(), {}, 0);
}

bool ExpressionHolds(const ControlRecord& control, IfrOpcode opener) {
    const auto value = EvaluateExpression(control, opener);
    return value && value->IsTrue();
}

EFI_STATUS SetQuestionValueById(UINT16 questionId, UINT16 pageIndex, UINT64 value) {
    if (IsRemovedPage(pageIndex)) {
        return EFI_NOT_FOUND;
    }
    const ControlRecord* question = Forms().FindQuestion(pageIndex, questionId);
    return question != nullptr ? Slice::Of(*question).Write(value) : EFI_SUCCESS;
}
