#include "forms/control_rewrite.h"

#include "forms/expression.h"
#include "forms/ifr_accessors.h"
#include "forms/ifr_writer.h"
#include "forms/special_lookup.h"

namespace {

constexpr IfrField<UINT16> OPTION_VALUE{IFR_OPTION_VALUE};

// Leaves the condition's scope open.
void WriteCondition(IfrWriter& writer, IfrOpcode condition, const ControlChanges& changes) {
    writer.Copy(condition);
    IfrOpcode end = condition.Next();
    while (IsExpressionOpcode(end.Op())) {
        end = end.NextAfterScope();
    }
    for (IfrOpcode opcode = condition.Next(); opcode != end; opcode = opcode.Next()) {
        writer.Copy(opcode);
        if (opcode == changes.Test) {
            writer.Set(ComparedValueField(opcode), changes.ComparedValue);
        }
    }
}

void WriteOptions(IfrWriter& writer, const ControlChanges& changes) {
    for (UINTN index = 0; const QuestionOption& option : *changes.Options) {
        const UINT8 defaultFlag = index++ == changes.DefaultOption ? IFR_OPTION_DEFAULT : 0;
        writer.Add(IfrOp::OneOfOption, IFR_OPTION_VALUE + sizeof(UINT16));
        writer.Set(IFR_OPTION_TEXT, option.TextId);
        writer.Set(IFR_OPTION_FLAGS, defaultFlag | std::to_underlying(IfrType::Uint16));
        writer.Set(IFR_OPTION_TYPE, IfrType::Uint16);
        writer.Set(OPTION_VALUE, option.Value);
    }
}

// Returns where the opcode lies.
UINT32 WriteStatement(IfrWriter& writer, const ControlRecord& control, const ControlChanges& changes) {
    writer.Copy(control.Opcode);
    const UINT32 offset = writer.LastOffset();
    if (IsQuestion(control.Opcode.Op())) {
        writer.Set(IFR_PROMPT, control.PromptId);
        writer.Set(IFR_HELP, control.HelpId);
        writer.Set(IFR_VARSTORE_INFO, changes.VarStoreInfo.value_or(control.Opcode.Get(IFR_VARSTORE_INFO)));
    }
    writer.OpenScope();
    if (changes.Options) {
        WriteOptions(writer, changes);
    } else {
        for (const IfrOpcode opcode : control.Opcode.Descendants()) {
            writer.Copy(opcode);
        }
    }
    writer.Add(IfrOp::End);
    return offset;
}

} // namespace

EFI_STATUS RewriteControl(ControlRecord& control, const ControlChanges& changes) {
    if (!control.Opcode) {
        return EFI_INVALID_PARAMETER;
    }
    const std::vector<IfrOpcode> conditions = GetEnclosingConditions(control);
    IfrWriter writer;
    for (const IfrOpcode condition : conditions) {
        WriteCondition(writer, condition, changes);
    }
    const UINT32 offset = WriteStatement(writer, control, changes);
    for (UINTN open = conditions.size(); open > 0; --open) {
        writer.Add(IfrOp::End);
    }
    control.Package = TRY(writer.Finish());
    control.Opcode = control.Package->At(offset);
    control.Condition = conditions.empty() ? IfrOpcode{} : control.Package->First();
    return EFI_SUCCESS;
}
