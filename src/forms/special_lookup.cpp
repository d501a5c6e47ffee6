#include "forms/special_lookup.h"

#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/setup_data.h"

namespace {

// The comparison with which a SUPPRESS_IF or GRAY_OUT_IF begins, if it does.
IfrOpcode LeadingTest(IfrOpcode condition) {
    if (condition.Op() != IfrOp::SuppressIf && condition.Op() != IfrOp::GrayOutIf) {
        return {};
    }
    const IfrOpcode test = condition.Next().Op() == IfrOp::Not ? condition.Next().Next() : condition.Next();
    return test.Op() == IfrOp::EqIdVal || test.Op() == IfrOp::EqIdValList ? test : IfrOpcode{};
}

const SpecialQuestionRecord* FindSpecialRecord(const VariableRecord& variable) {
    const auto& records = GetSetupData().SpecialQuestions;
    const auto record = std::ranges::find(records, variable.VendorGuid, &SpecialQuestionRecord::VariableGuid);
    return record != records.end() ? &*record : nullptr;
}

} // namespace

IfrField<UINT16> ComparedValueField(IfrOpcode test) {
    return test.Op() == IfrOp::EqIdVal ? IFR_EQ_VALUE : IfrField<UINT16>{IFR_EQ_LIST_VALUES};
}

std::optional<SpecialQuestion> GetSpecialQuestionValue(const ControlRecord& control) {
    if (!control.Opcode) {
        return std::nullopt;
    }
    for (const IfrOpcode condition : GetEnclosingConditions(control)) {
        const IfrOpcode test = LeadingTest(condition);
        const ControlRecord* tested =
            test ? Forms().FindQuestion(control.PageNumber, test.Get(IFR_OPERAND_ID)) : nullptr;
        const VariableRecord* variable = tested != nullptr ? GetVariableRecord(tested->VariableIndex) : nullptr;
        if (const auto* record = variable != nullptr ? FindSpecialRecord(*variable) : nullptr) {
            return SpecialQuestion{record, test.Get(ComparedValueField(test)), tested->VariableIndex, test};
        }
    }
    return std::nullopt;
}
