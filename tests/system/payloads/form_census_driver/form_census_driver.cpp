// Runs the form engine over every formset of the machine, and reports what it makes of them.

#include "forms/conditions.h"
#include "forms/expression.h"
#include "forms/form_database.h"
#include "forms/hii_forms.h"
#include "forms/ifr_accessors.h"
#include "forms/question_value.h"
#include "forms/special_controls.h"
#include "forms/variable_storage.h"
#include "tests/system/payloads/form_engine.h"
#include "uefi/byte_reader.h"

namespace {

String ValueText(const ControlRecord& control) {
    const UINTN offset = GetQuestionOffset(control);
    const UINTN width = GetQuestionWidth(control.Opcode);
    if (control.ControlType != CONTROL_STRING) {
        const auto number = GetQuestionNumber(control.VariableIndex, offset, width);
        return number ? Format(u"%ld", *number) : u"none";
    }
    std::vector<UINT8> text(width);
    Ignore(GetQuestionValue(control.VariableIndex, offset, text));
    return ByteReader{text}.Ucs2Field(width / sizeof(CHAR16)).value_or(u"");
}

void ReportControl(const ControlRecord& control) {
    for (const IfrOpcode condition : GetEnclosingConditions(control)) {
        if (const auto value = EvaluateExpression(control, condition); !value || !value->IsBoolean()) {
            Report(u"census: bad condition|%d|%r", control.QuestionId, value.Status());
        }
    }
    if (control.ControlType == CONTROL_REF || GetQuestionWidth(control.Opcode) != 0) {
        Report(u"census: question|%s|%d|%s", HiiText(control.HiiHandle, control.PromptId), GetControlCondition(control),
               control.ControlType == CONTROL_REF ? Format(u"page %d", control.RefTargetPage) : ValueText(control));
    }
}

void ReportFormSet(EFI_HII_HANDLE handle, const FormPackage& package) {
    Report(u"census: formset|%s|%d", HiiText(handle, GetTitleStringId(package.First())),
           Forms().FindFormSet(handle) != nullptr);
    for (UINT32 page = 1; page < Forms().PageCount(); ++page) {
        if (Forms().Pages[page].HiiHandle == handle) {
            std::ranges::for_each(ListPageControls(page), ReportControl);
        }
    }
    for (UINT32 index = 0; const VariableRecord* variable = GetVariableRecord(index); ++index) {
        if (variable->HiiHandle == handle && !IsDirectVariable(index, *variable) && !IsUnstoredVariable(index)) {
            const auto stored = GetVariableByIndex(index);
            Report(u"census: routed|%s|%r", variable->Name, stored.Status());
        }
    }
}

void EFIAPI TakeCensus(EFI_EVENT /*event*/, void* /*context*/) {
    const EFI_STATUS status = StartFormEngine();
    for (EFI_HII_HANDLE handle : ListHiiHandles()) {
        if (const auto package = ExportFormPackage(handle)) {
            ReportFormSet(handle, **package);
        } else if (package.Status() != EFI_NOT_FOUND) {
            Report(u"census: refused|%r", package.Status());
        }
    }
    FreeFormDatabase();
    Report(u"census done: %r", status);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    return RunWhenConnected(TakeCensus);
}
