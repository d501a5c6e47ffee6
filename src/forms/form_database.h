// The pages, controls and variables that setup works on: the board's static ones and those of every driver's formset.
// Until the database is built, and after it is freed, it holds the static variables and page ids and no pages.
//
// A driver may change its forms from inside any call into it. Pages and variables stay where they are, but a page's
// controls are replaced: across such a call hold an index or a copy of the ControlRecord, never a reference.
#pragma once

#include "forms/form_records.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

// A driver's forms package. It stays in the table, without a package, when the driver removes it.
struct FormSetEntry {
    EFI_HII_HANDLE HiiHandle = nullptr;
    SharedFormPackage Package;
    PageIdRecord Id;
    bool Parsed = false;
};

// What a running Form Browser 2 call asks to see.
struct SendFormRequest {
    std::vector<EFI_HII_HANDLE> Handles;
    std::optional<EFI_GUID> FormSetGuid;
};

class FormDatabase {
public:
    std::deque<VariableRecord> Variables;
    std::deque<PageRecord> Pages;
    std::vector<PageIdRecord> PageIds;
    std::vector<FormSetEntry> FormSets;

    // Set by the Form Browser 2 protocol for the length of a call.
    std::optional<SendFormRequest> SendForm;
    // The page that lists the other drivers' formsets, once it has been shown.
    UINT16 DynamicFormSetParentPage = 0;

    bool IsBuilt() const { return !Pages.empty(); }
    UINT32 VariableCount() const { return static_cast<UINT32>(Variables.size()); }
    UINT32 PageCount() const { return static_cast<UINT32>(Pages.size()); }
    const EFI_GUID& FormSetGuid(const PageRecord& page) const { return PageIds[page.PageIdIndex].FormSetGuid; }

    FormSetEntry* FindFormSet(EFI_HII_HANDLE handle);
    // The first page of that formset and form id that is not removed.
    const PageRecord* FindPageByFormId(const EFI_GUID& formSet, UINT16 formId) const;
    std::optional<UINT32> FindVariableByVarStoreId(EFI_HII_HANDLE handle, UINT16 varStoreId) const;
    // The question with this id on a page, else on the first other page of the same HII handle that has it.
    const ControlRecord* FindQuestion(UINT32 pageIndex, UINT16 questionId) const;

    // To be called when pages or controls have come or gone, before FindQuestion is used again.
    void IndexQuestions();

private:
    struct QuestionPlace {
        UINTN Handle;
        UINT16 QuestionId;
        UINT16 Page;
        UINT32 Control;

        auto operator<=>(const QuestionPlace&) const = default;
    };

    std::vector<QuestionPlace> Questions; // sorted
};

FormDatabase& Forms();

// Each is null for an index that is out of range; GetPageControl also for a page without a formset.
VariableRecord* GetVariableRecord(UINT32 index);
PageRecord* GetPageRecord(UINT32 pageIndex);
ControlRecord* GetPageControl(UINT32 pageIndex, UINT32 controlIndex);
UINT32 GetPageControlCount(UINT32 pageIndex);
bool IsModalPage(UINT32 pageIndex);
