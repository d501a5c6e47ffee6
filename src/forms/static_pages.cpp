#include "forms/static_pages.h"

#include "forms/board_forms.h"
#include "forms/form_database.h"
#include "forms/form_map.h"
#include "forms/ifr_accessors.h"
#include "forms/ifr_parser.h"
#include "forms/ifr_writer.h"
#include "forms/refresh_events.h"
#include "forms/setup_data.h"

UINT32 gStartPage = 0;

namespace {

constexpr UINT8 FORM_SET_LENGTH = 23;
constexpr UINT8 REF_LENGTH = 15;

FormSetEntry* FindOwningFormSet(const PageRecord& page) {
    const auto isTheForm = [&](IfrOpcode opcode) { return IsForm(opcode) && opcode.Get(IFR_FORM_ID) == page.FormId; };
    const auto found = std::ranges::find_if(Forms().FormSets, [&](const FormSetEntry& entry) {
        return entry.Id == Forms().PageIds[page.PageIdIndex] &&
               std::ranges::any_of(ListFormSetOpcodes(entry.Package->First()), isTheForm);
    });
    return found != Forms().FormSets.end() ? &*found : nullptr;
}

bool MatchesSetupData(const FormSetEntry& formSet) {
    const SetupData& data = GetSetupData();
    for (UINTN index = 1; index < data.PageIds.size() && index <= data.PackageLengths.size(); ++index) {
        if (data.PageIds[index] == formSet.Id && data.PackageLengths[index - 1] != formSet.Package->Size()) {
            return false;
        }
    }
    return true;
}

void BindVariable(ControlRecord& control) {
    VariableRecord* variable = GetVariableRecord(control.VariableIndex);
    if (variable == nullptr || !IsQuestion(control.Opcode.Op()) || control.Opcode.Get(IFR_VARSTORE_ID) == 0) {
        control.VariableIndex = NO_VARIABLE;
    } else if (variable->HiiHandle == nullptr) {
        variable->HiiHandle = control.HiiHandle;
    }
}

ControlRecord BindControl(const StaticControl& stored, const PageRecord& page, const SharedFormPackage& package) {
    ControlRecord control = stored.Record;
    control.HiiHandle = page.HiiHandle;
    control.PageNumber = page.PageNumber;
    control.Package = package;
    control.Opcode = package->At(stored.OpcodeOffset);
    control.Condition = package->At(stored.ConditionOffset);
    BindVariable(control);
    if (control.Opcode.Op() == IfrOp::Checkbox) {
        control.ControlType = GetCheckboxControlType(control.Opcode);
    }
    if (control.Opcode.Find(IfrOp::RefreshId)) {
        control.Flags |= CONTROL_FLAG_REFRESH_ID;
        Ignore(RegisterRefreshEvent(control));
    }
    return control;
}

void BindPage(const StaticPage& stored, PageRecord& page, EFI_HII_HANDLE handle, const SharedFormPackage& package) {
    page.HiiHandle = handle;
    for (const StaticControl& control : stored.Controls) {
        page.Controls.push_back(BindControl(control, page, package));
    }
    AssignCheckOwners(page);
}

// No driver publishes the root page. Its package is made here, with a REF for each static page that has no parent.
EFI_STATUS BindRootPage() {
    IfrWriter writer;
    writer.Add(IfrOp::FormSet, FORM_SET_LENGTH);
    writer.Set(IFR_FORM_SET_GUID, GetSetupData().RootFormSetGuid);
    for (const PageRecord& page : Forms().Pages) {
        if (page.HiiHandle != nullptr && page.ParentPage == 0) {
            const IfrOpcode formSet = Forms().FindFormSet(page.HiiHandle)->Package->First();
            writer.Add(IfrOp::Ref, REF_LENGTH);
            writer.Set(IFR_PROMPT, formSet.Get(IFR_FORM_SET_TITLE));
            writer.Set(IFR_HELP, formSet.Get(IFR_FORM_SET_HELP));
        }
    }
    PageRecord& root = Forms().Pages[0];
    const EFI_HII_HANDLE handle = Forms().FormSets.empty() ? nullptr : Forms().FormSets.front().HiiHandle;
    BindPage(GetSetupData().Pages[0], root, handle, TRY(writer.Finish()));
    for (ControlRecord& control : root.Controls) {
        control.Flags &= ~CONTROL_FLAG_USABLE;
    }
    return EFI_SUCCESS;
}

EFI_STATUS AddRootEntry(const PageRecord& page) {
    IfrWriter writer;
    writer.Add(IfrOp::Ref, REF_LENGTH);
    writer.Set(IFR_PROMPT, page.TitleId);
    const SharedFormPackage package = TRY(writer.Finish());
    Forms().Pages[0].Controls.push_back({.HiiHandle = page.HiiHandle,
                                         .ControlType = CONTROL_REF,
                                         .RefTargetPage = page.PageNumber,
                                         .PromptId = page.TitleId,
                                         .Package = package,
                                         .Opcode = package->First()});
    return EFI_SUCCESS;
}

void AddStaticPage(const StaticPage& stored) {
    PageRecord& page = Forms().Pages.emplace_back(stored.Header);
    page.PageNumber = Forms().PageCount() - 1;
    FormSetEntry* formSet = page.PageNumber != 0 ? FindOwningFormSet(page) : nullptr;
    if (formSet == nullptr) {
        return;
    }
    if (MatchesSetupData(*formSet)) {
        formSet->Parsed = true;
        BindPage(stored, page, formSet->HiiHandle, formSet->Package);
    } else {
        page.FormerHandle = formSet->HiiHandle;
    }
}

} // namespace

bool IsBoardRootForm(const PageRecord& page) {
    return Forms().FormSetGuid(page) == SetupFormSetGuid && std::ranges::contains(gBoardForms.RootForms, page.FormId);
}

EFI_STATUS AddStaticPages() {
    if (GetSetupData().Pages.empty()) {
        return EFI_NOT_READY;
    }
    std::ranges::for_each(GetSetupData().Pages, AddStaticPage);
    TRY(BindRootPage());
    for (const PageRecord& page : Forms().Pages) {
        if (page.PageNumber != 0 && page.HiiHandle != nullptr && IsBoardRootForm(page)) {
            TRY(AddRootEntry(page));
        }
    }
    return EFI_SUCCESS;
}

bool IsStaticFormSet(const EFI_GUID& formSetGuid) {
    const SetupData& data = GetSetupData();
    return std::ranges::any_of(data.Pages, [&](const StaticPage& page) {
        return data.PageIds[page.Header.PageIdIndex].FormSetGuid == formSetGuid;
    });
}

bool SelectStartPage(UINT16 formSetClass, UINT16 subClass, UINT16 formId) {
    const SetupData& data = GetSetupData();
    const auto found = std::ranges::find_if(data.Pages, [&](const StaticPage& page) {
        const PageIdRecord& id = data.PageIds[page.Header.PageIdIndex];
        return id.Class == formSetClass && id.SubClass == subClass && page.Header.FormId == formId;
    });
    if (found != data.Pages.end()) {
        gStartPage = found - data.Pages.begin();
    }
    return found != data.Pages.end();
}
