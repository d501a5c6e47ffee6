#include "forms/form_database.h"

#include "forms/ifr_accessors.h"

#include <algorithm>

FormDatabase& Forms() {
    static FormDatabase database;
    return database;
}

FormSetEntry* FormDatabase::FindFormSet(EFI_HII_HANDLE handle) {
    const auto entry = std::ranges::find(FormSets, handle, &FormSetEntry::HiiHandle);
    return entry != FormSets.end() ? &*entry : nullptr;
}

const PageRecord* FormDatabase::FindPageByFormId(const EFI_GUID& formSet, UINT16 formId) const {
    const auto found = std::ranges::find_if(Pages, [&](const PageRecord& page) {
        return page.HiiHandle != nullptr && page.FormId == formId && FormSetGuid(page) == formSet;
    });
    return found != Pages.end() ? &*found : nullptr;
}

std::optional<UINT32> FormDatabase::FindVariableByVarStoreId(EFI_HII_HANDLE handle, UINT16 varStoreId) const {
    for (UINT32 index = 0; index < VariableCount(); ++index) {
        if (Variables[index].HiiHandle == handle && Variables[index].VarStoreId == varStoreId) {
            return index;
        }
    }
    return std::nullopt;
}

const ControlRecord* FormDatabase::FindQuestion(UINT32 pageIndex, UINT16 questionId) const {
    if (pageIndex >= PageCount()) {
        return nullptr;
    }
    QuestionPlace wanted{.Handle = reinterpret_cast<UINTN>(Pages[pageIndex].HiiHandle), .QuestionId = questionId};
    const auto isWanted = [&](auto place) {
        return place != Questions.end() && place->Handle == wanted.Handle && place->QuestionId == questionId;
    };
    auto place = std::ranges::lower_bound(Questions, wanted);
    if (!isWanted(place)) {
        return nullptr;
    }
    if (place->Page != pageIndex && isWanted(place + 1)) {
        wanted.Page = pageIndex;
        const auto onPage = std::lower_bound(place, Questions.end(), wanted);
        if (isWanted(onPage) && onPage->Page == pageIndex) {
            place = onPage;
        }
    }
    return &Pages[place->Page].Controls[place->Control];
}

void FormDatabase::IndexQuestions() {
    Questions.clear();
    for (const PageRecord& page : Pages) {
        for (UINT32 index = 0; page.HiiHandle != nullptr && index < page.Controls.size(); ++index) {
            const ControlRecord& control = page.Controls[index];
            if (IsQuestion(control.Opcode.Op())) {
                Questions.push_back(
                    {reinterpret_cast<UINTN>(page.HiiHandle), control.QuestionId, page.PageNumber, index});
            }
        }
    }
    std::ranges::sort(Questions);
}

VariableRecord* GetVariableRecord(UINT32 index) {
    return index < Forms().VariableCount() ? &Forms().Variables[index] : nullptr;
}

PageRecord* GetPageRecord(UINT32 pageIndex) {
    return pageIndex < Forms().PageCount() ? &Forms().Pages[pageIndex] : nullptr;
}

ControlRecord* GetPageControl(UINT32 pageIndex, UINT32 controlIndex) {
    PageRecord* page = GetPageRecord(pageIndex);
    if (page == nullptr || page->HiiHandle == nullptr || controlIndex >= page->Controls.size()) {
        return nullptr;
    }
    return &page->Controls[controlIndex];
}

UINT32 GetPageControlCount(UINT32 pageIndex) {
    const PageRecord* page = GetPageRecord(pageIndex);
    return page != nullptr ? page->Controls.size() : 0;
}

bool IsModalPage(UINT32 pageIndex) {
    const PageRecord* page = GetPageRecord(pageIndex);
    return page != nullptr && page->Has(PAGE_FLAG_MODAL);
}
