// The input is the opcodes of a forms package. It is parsed, every expression in it is evaluated, its special questions
// are expanded, and it is replaced by itself.
#include "forms/conditions.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"
#include "forms/package_notify.h"
#include "forms/page_defaults.h"
#include "forms/question_helpers.h"
#include "forms/special_controls.h"
#include "forms/variable_cache.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/forms/publish_forms.h"

namespace {

EFI_HII_HANDLE PrepareMachine() {
    SetupData data = MinimalSetupData();
    data.SpecialQuestions = {{.VariableGuid = STORE, .Flags = SPECIAL_FLAG_KIND, .Kind = SpecialKind::DynamicFormSet}};
    SetSetupData(std::move(data));
    host::Firmware::Current().Variables.Set(u"Values", STORE, ifr::Code{2, 0, 2, 0, 2, 0, 2, 0});
    return PublishForms(ifr::FormSet(FORM_SET), {u"Item %d", u"0x1F", u"a,b", u","});
}

void CheckPage(const PageRecord& page) {
    Require(page.ParentPage < Forms().PageCount());
    for (const ControlRecord& control : page.Controls) {
        Require(control.RefTargetPage == NO_PAGE || control.RefTargetPage < Forms().PageCount());
        Require(control.VariableIndex == NO_VARIABLE || control.VariableIndex < Forms().VariableCount());
        Require(control.ManufacturingDefault.size() == control.DefaultWidth());
        GetControlCondition(control);
        GetOptionList(control);
    }
    if (!page.Controls.empty()) {
        Ignore(ApplyPageDefaults(page.Controls.front(), IFR_DEFAULT_ID_STANDARD));
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware& machine = *new host::Firmware;
    static const EFI_HII_HANDLE handle = PrepareMachine();
    const auto packageList = host::MakePackageList({ifr::Package({data, data + size})});

    machine.Hii.Update(handle, packageList);
    Require(BuildFormDatabase() == EFI_SUCCESS && LoadVariableCache() == EFI_SUCCESS);
    for (UINT32 page = 1; page < Forms().PageCount(); ++page) {
        std::ranges::for_each(ListPageControls(page), GetControlCondition);
    }
    Require(LoadDefaultCaches() == EFI_SUCCESS);
    std::ranges::for_each(Forms().Pages, CheckPage);

    machine.Hii.Update(handle, packageList);
    Require(ProcessPackageNotifications() == EFI_SUCCESS);
    std::ranges::for_each(Forms().Pages, CheckPage);

    FreeFormDatabase();
    machine.Variables.Written.clear();
    return 0;
}
