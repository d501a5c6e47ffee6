/*
 * Picks fields out of IFR opcodes and turns them into the widths, offsets, limits and conditions
 * that the form engine works with. The functions on a bare opcode choose the field by the opcode's
 * kind, because the same property lies at different places in different kinds. Those on a control
 * record look further: at the flags of its variable, or up the parent chain from its opcode to its
 * outermost condition. Nothing here changes a record.
 */
#include "forms/ifr_accessors.h"

#include "forms/expression.h"
#include "forms/form_database.h"

#include <algorithm>

namespace {

// The value that a condition around an ACTION compares with to have it redrawn at every tick.
constexpr UINT16 LIVE_ACTION_VALUE = 11;

constexpr auto CHECKBOX_EXTENSION_GUID = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

UINT32 NumberWidth(IfrOpcode opcode) {
    // The size bits are an exponent: 0, 1, 2 and 3 give 1, 2, 4 and 8 bytes.
    return 1U << (opcode.Get(IFR_KIND_FLAGS) & IFR_NUMERIC_SIZE_MASK);
}

// A check's record has no opcode of its own: it is the first of its kind at or below the record's condition.
IfrOpcode FindCheck(const ControlRecord& control) {
    const IfrOp op = control.ControlType == CONTROL_INCONSISTENT ? IfrOp::InconsistentIf : IfrOp::NoSubmitIf;
    return control.Condition.Op() == op ? control.Condition : control.Condition.Find(op);
}

} // namespace

bool IsQuestion(IfrOp op) {
    using enum IfrOp;
    return op == OneOf || op == Checkbox || op == Numeric || op == Password || op == Action || op == Ref ||
           op == Date || op == Time || op == String || op == OrderedList;
}

bool IsCondition(IfrOp op) {
    return op == IfrOp::SuppressIf || op == IfrOp::GrayOutIf || op == IfrOp::DisableIf || IsCheck(op);
}

bool IsCheck(IfrOp op) {
    return op == IfrOp::InconsistentIf || op == IfrOp::NoSubmitIf;
}

bool IsLiveAction(IfrOpcode action) {
    IfrOpcode condition = action.Parent();
    // Other conditions may stand between the action and its SUPPRESS_IF; the nearest one is taken.
    while (condition && condition.Op() != IfrOp::SuppressIf) {
        condition = condition.Parent();
    }
    // The condition's expression follows it directly, and the first opcode that belongs to no
    // expression ends the walk.
    for (IfrOpcode opcode = condition.Next(); IsExpressionOpcode(opcode.Op()); opcode = opcode.Next()) {
        if (opcode.Op() == IfrOp::EqIdVal) {
            // The first comparison decides, whatever comes later in the same expression.
            return opcode.Get(IFR_EQ_VALUE) == LIVE_ACTION_VALUE;
        }
    }
    return false;
}

EFI_STRING_ID GetHelpStringId(IfrOpcode opcode) {
    const IfrOp op = opcode.Op();
    return IsQuestion(op) || op == IfrOp::ResetButton || op == IfrOp::Text ? opcode.Get(IFR_HELP) : 0;
}

EFI_STRING_ID GetPromptStringId(IfrOpcode opcode) {
    // Unlike for the help, a TEXT gives 0 here.
    return IsQuestion(opcode.Op()) || opcode.Op() == IfrOp::ResetButton ? opcode.Get(IFR_PROMPT) : 0;
}

EFI_STRING_ID GetTitleStringId(IfrOpcode opcode) {
    switch (opcode.Op()) {
    case IfrOp::Form:
        return opcode.Get(IFR_FORM_TITLE);
    case IfrOp::Subtitle:
        return opcode.Get(IFR_PROMPT);
    case IfrOp::FormSet:
        return opcode.Get(IFR_FORM_SET_TITLE);
    default:
        return 0;
    }
}

UINT64 GetQuestionMinimum(IfrOpcode opcode) {
    switch (opcode.Op()) {
    case IfrOp::Numeric:
        return opcode.NumberAt(IFR_NUMERIC_LIMITS, NumberWidth(opcode));
    case IfrOp::Password:
        return opcode.Get(IFR_PASSWORD_MIN_SIZE);
    case IfrOp::String:
        return opcode.Get(IFR_STRING_MIN_SIZE);
    default:
        return 0;
    }
}

UINT64 GetQuestionMaximum(IfrOpcode opcode) {
    switch (opcode.Op()) {
    case IfrOp::Numeric:
        // The maximum lies right behind the minimum, and both have the numeric's own width. With
        // size bits of 1, each takes 2 bytes and the maximum begins 2 bytes after the minimum.
        return opcode.NumberAt(IFR_NUMERIC_LIMITS + NumberWidth(opcode), NumberWidth(opcode));
    case IfrOp::Password:
        return opcode.Get(IFR_PASSWORD_MAX_SIZE);
    case IfrOp::String:
        return opcode.Get(IFR_STRING_MAX_SIZE);
    default:
        return 0;
    }
}

UINT32 GetQuestionWidth(IfrOpcode opcode) {
    switch (opcode.Op()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric:
        return NumberWidth(opcode);
    case IfrOp::Checkbox:
        return GetTypeWidth(IfrType::Boolean);
    case IfrOp::Password:
    case IfrOp::String:
        // The limit counts characters, so a maximum of 20 takes 40 bytes.
        return GetQuestionMaximum(opcode) * sizeof(CHAR16);
    case IfrOp::Date:
        return GetTypeWidth(IfrType::Date);
    case IfrOp::Time:
        return GetTypeWidth(IfrType::Time);
    default:
        return 0;
    }
}

UINT32 GetQuestionOffset(const ControlRecord& control) {
    const VariableRecord* variable = GetVariableRecord(control.VariableIndex);
    // In a name/value varstore this field holds the string id of the question's name, which must
    // not be taken for an offset. A control without a variable record still gives the offset in
    // its opcode.
    if (!IsQuestion(control.Opcode.Op()) ||
        (variable != nullptr && (variable->Flags & VARIABLE_FLAG_NAME_VALUE) != 0)) {
        return 0;
    }
    return control.Opcode.Get(IFR_VARSTORE_INFO);
}

UINT32 GetTypeWidth(IfrType type) {
    switch (type) {
    case IfrType::Uint8:
    case IfrType::Boolean:
        return 1;
    case IfrType::Uint16:
    case IfrType::String:
        // A value of the string type is a string id and not the text, so this differs from the
        // width of a string question.
        return 2;
    case IfrType::Time:
        return 3;
    case IfrType::Uint32:
    case IfrType::Date:
        return 4;
    case IfrType::Uint64:
        return 8;
    default:
        return 0;
    }
}

ControlKind GetCheckboxControlType(IfrOpcode checkbox) {
    const bool extended = std::ranges::any_of(checkbox.Descendants(), [](IfrOpcode opcode) {
        return opcode.Op() == IfrOp::Guid && opcode.Get(IFR_EXTENSION_GUID) == CHECKBOX_EXTENSION_GUID;
    });
    return extended ? CONTROL_CHECKBOX_EXT : CONTROL_CHECKBOX;
}

std::vector<IfrOpcode> GetEnclosingConditions(const ControlRecord& control) {
    std::vector<IfrOpcode> conditions;
    if (!control.Condition) {
        return conditions;
    }
    const IfrOpcode innermost = control.IsCheck() ? FindCheck(control) : control.Opcode.Parent();
    // The walk ends at the parent of the outermost condition, so that this condition is still
    // included. Scopes that are not conditions are passed over.
    for (IfrOpcode scope = innermost; scope && scope != control.Condition.Parent(); scope = scope.Parent()) {
        if (IsCondition(scope.Op())) {
            // The walk goes outwards, so inserting at the front puts the outermost first: for a
            // question in a GRAY_OUT_IF in a SUPPRESS_IF, it meets the GRAY_OUT_IF first and
            // returns it last.
            conditions.insert(conditions.begin(), scope);
        }
    }
    return conditions;
}
