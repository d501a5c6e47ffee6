#include "easymode/cpu_quick_oc.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "forms/question_callback.h"
#include "forms/question_helpers.h"
#include "forms/question_value.h"
#include "protocols/cpu_oc_preset.h"
#include "uefi/variable.h"
#include "ui/application.h"

namespace {

bool IsQuickOcQuestion(const ControlRecord& control) {
    return control.Opcode && control.Has(CONTROL_FLAG_INTERACTIVE) && GetControlValueWidth(control) != 0 &&
           GetHiiString(control.HiiHandle, control.PromptId, "en-US") == u"Load Optimized CPU OC Setting";
}

} // namespace

bool IsCpuQuickOcSupported() {
    const auto config = ReadVariable<EzConfigData>(EZ_CONFIG_NAME, SetupVariableGuid);
    return config && config->DisplayAdapters != 0;
}

UINT8 GetCpuQuickOcSetting() {
    return GetQuestionNumber(VAR_INDEX_SETUP, SETUP_CPU_QUICK_OC.Offset, sizeof(UINT8)).value_or(0);
}

void RunLoadOptimizedCpuOc() {
    for (UINT32 page = 0; page < Forms().PageCount(); ++page) {
        for (UINT32 index = 0; const ControlRecord* control = GetPageControl(page, index); ++index) {
            if (IsQuickOcQuestion(*control)) {
                Ignore(RunQuestionCallback(gApplication, *control, EFI_BROWSER_ACTION_CHANGED));
                return;
            }
        }
    }
}
