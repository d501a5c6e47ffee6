#include "forms/page_defaults.h"

#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "forms/variable_cache.h"

namespace {

EFI_STATUS ApplyControlDefault(const ControlRecord& control, UINT16 defaultId) {
    const UINT32 offset = GetQuestionOffset(control);
    for (const ExtraDefault& extra : control.ExtraDefaults) {
        if (extra.DefaultId == defaultId) {
            TRY(SetQuestionValue(control.VariableIndex, offset, extra.Value));
        }
    }
    const auto value = EvaluateDefaultExpression(control);
    if (!control.Has(CONTROL_FLAG_EXPRESSION_DEFAULT) || value.empty()) {
        return EFI_SUCCESS;
    }
    if (defaultId == IFR_DEFAULT_ID_MANUFACTURING) {
        Ignore(gStdDefaultValues.Write(control.VariableIndex, offset, value));
    }
    return SetQuestionValue(control.VariableIndex, offset, value);
}

} // namespace

EFI_STATUS ApplyPageDefaults(const ControlRecord& resetButton, UINT16 defaultId) {
    const PageRecord* page = GetPageRecord(resetButton.PageNumber);
    if (page == nullptr || page->HiiHandle == nullptr) {
        return EFI_UNSUPPORTED;
    }
    EFI_STATUS result = EFI_SUCCESS;
    for (const ControlRecord& control : std::vector{page->Controls}) {
        const EFI_STATUS status =
            control.VariableIndex != NO_VARIABLE ? ApplyControlDefault(control, defaultId) : EFI_SUCCESS;
        result = IsError(status) ? status : result;
    }
    return result;
}
