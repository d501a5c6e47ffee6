#include "forms/conditions.h"

#include "core/hii_strings.h"
#include "forms/expression.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/question_defaults.h"
#include "forms/question_helpers.h"
#include "forms/system_access.h"
#include "protocols/post_manager.h"
#include "strings/questions.h"
#include "uefi/protocol.h"

namespace {

ConditionFilter gConditionFilter = nullptr;

ConditionResult ResultWhenTrue(IfrOp condition) {
    switch (condition) {
    case IfrOp::GrayOutIf:
        return COND_GRAYED_OUT;
    case IfrOp::InconsistentIf:
        return COND_INCONSISTENT;
    case IfrOp::NoSubmitIf:
        return COND_NO_SUBMIT;
    default:
        return COND_SUPPRESSED;
    }
}

// Hiding wins over graying out. A check counts only when it stands inside no other condition.
ConditionResult EvaluateConditions(const ControlRecord& control) {
    const std::vector<IfrOpcode> conditions = GetEnclosingConditions(control);
    ConditionResult result = COND_VISIBLE;
    for (const IfrOpcode condition : conditions) {
        if (IsCheck(condition.Op()) && condition != conditions.front()) {
            break;
        }
        const ConditionResult level = EvaluateScopeCondition(control, condition);
        if (level == COND_GRAYED_OUT) {
            result = level;
        } else if (level != COND_VISIBLE) {
            return level;
        }
    }
    return result;
}

bool OpensDefaultExpression(IfrOpcode opcode) {
    return opcode.Op() == IfrOp::Value && opcode.Parent().Op() == IfrOp::Default;
}

// A question of a mapped form takes its value from its READ expression and passes it on through its WRITE expression.
void EvaluateQuestionExpressions(const ControlRecord& control) {
    for (const IfrOpcode opcode : control.Opcode.Descendants()) {
        if (opcode.Op() == IfrOp::Read) {
            if (const auto value = EvaluateExpression(control, opcode); value && value->IsNumber()) {
                Ignore(SetQuestionValueById(control.QuestionId, control.PageNumber, value->Number));
            }
        } else if (opcode.Op() == IfrOp::Write || OpensDefaultExpression(opcode)) {
            Ignore(EvaluateExpression(control, opcode));
        }
    }
}

ConditionResult ResultOfAccessRule(AccessRule rule) {
    if (gSystemAccessLevel != SYSTEM_ACCESS_USER || rule == AccessRule::Visible) {
        return COND_VISIBLE;
    }
    return rule == AccessRule::GrayedOutForUser ? COND_GRAYED_OUT : COND_SUPPRESSED;
}

bool ShowCheckError(const ControlRecord& check, EFI_STRING_ID titleId) {
    auto* postManager = FindProtocol<PostManagerProtocol>();
    if (postManager == nullptr) {
        return false;
    }
    const String title = OwnText(titleId);
    const String text = HiiText(check.HiiHandle, check.Condition.Get(IFR_CHECK_ERROR));
    Ignore(postManager->ShowMessageBox(title.c_str(), text.c_str(), MSGBOX_TYPE_OK, nullptr));
    return true;
}

std::optional<ControlRecord> FindFailedCheck(UINT32 pageIndex, ControlKind type, ConditionResult failure) {
    for (UINT32 index = 0; const ControlRecord* control = GetPageControl(pageIndex, index); ++index) {
        if (control->ControlType != type) {
            continue;
        }
        if (ControlRecord check = *control; GetControlCondition(check) == failure) {
            return check;
        }
    }
    return std::nullopt;
}

} // namespace

void SetConditionFilter(ConditionFilter filter) {
    gConditionFilter = filter;
}

ConditionResult EvaluateScopeCondition(const ControlRecord& control, IfrOpcode condition) {
    return ExpressionHolds(control, condition) ? ResultWhenTrue(condition.Op()) : COND_VISIBLE;
}

ConditionResult GetControlCondition(const ControlRecord& control) {
    if (control.Has(CONTROL_FLAG_READ_WRITE)) {
        EvaluateQuestionExpressions(control);
    }
    // The conditions run even where an access rule decides, since their expressions may set values.
    const ConditionResult conditions = EvaluateConditions(control);
    const ConditionResult result =
        control.Access() != AccessRule::None ? ResultOfAccessRule(control.Access()) : conditions;
    return gConditionFilter != nullptr ? gConditionFilter(result, control) : result;
}

bool CheckInconsistentIf(const PageRecord& page) {
    const auto check = FindFailedCheck(page.PageNumber, CONTROL_INCONSISTENT, COND_INCONSISTENT);
    return check && ShowCheckError(*check, STR_INCONSISTENCY_ERROR);
}

bool CheckNoSubmitIf() {
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        if (const auto check = FindFailedCheck(page, CONTROL_NO_SUBMIT, COND_NO_SUBMIT)) {
            return ShowCheckError(*check, STR_SUBMIT_ERROR);
        }
    }
    return false;
}

std::vector<UINT8> EvaluateDefaultExpression(const ControlRecord& control) {
    const auto opcodes = control.Opcode.Descendants();
    const auto opener = std::ranges::find_if(opcodes, OpensDefaultExpression);
    if (opener == opcodes.end()) {
        return {};
    }
    const UINTN width = GetStorageWidth(control);
    const bool holdsText = control.ControlType == CONTROL_STRING || control.ControlType == CONTROL_PASSWORD;
    const auto value = EvaluateExpression(control, *opener);
    if (!value || !(holdsText ? value->IsString() : value->IsNumber())) {
        return {};
    }
    return holdsText ? EncodeQuestionText(value->Text, width) : FitToWidth(BytesOf(value->Number), width);
}
