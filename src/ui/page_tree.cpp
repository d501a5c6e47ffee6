#include "ui/page_tree.h"

#include "core/boot_flow_state.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"
#include "forms/static_pages.h"
#include "ui/board_pages.h"

namespace {

bool Names(const BoardFormName& name, const PageRecord& page) {
    return page.FormId == name.FormId && Forms().FormSetGuid(page) == name.FormSet;
}

// Chosen once for a boot. While it is empty, every root page has a tab.
std::span<const UINT16> gTabOrder;

bool IsAmong(std::span<const BoardFormName> names, const PageRecord& page) {
    return std::ranges::any_of(names, [&](const BoardFormName& name) { return Names(name, page); });
}

bool IsRootPage(const PageRecord& page) {
    return page.HiiHandle != nullptr && page.PageNumber != 0 && page.ParentPage == 0;
}

bool MayOpenFirst(const PageRecord& page) {
    return IsRootPage(page) && !page.Has(PAGE_FLAG_NOT_START);
}

template <typename Test>
std::vector<UINT32> PagesThat(Test test) {
    std::vector<UINT32> found;
    for (const PageRecord& page : Forms().Pages) {
        if (test(page)) {
            found.push_back(page.PageNumber);
        }
    }
    return found;
}

} // namespace

bool HasPage(UINT32 index) {
    const PageRecord* page = GetPageRecord(index);
    // The root page is the board's, and so no part of another driver's call.
    return page != nullptr && page->HiiHandle != nullptr && (index != 0 || !Forms().SendForm);
}

void ApplySetupCustomization() {
    for (PageRecord& page : Forms().Pages) {
        if (IsBoardRootForm(page)) {
            page.ParentPage = 0;
        }
        if (IsAmong(gBoardPages.PagesWithoutTab, page)) {
            page.Flags = (page.Flags | PAGE_FLAG_NOT_START) & ~PAGE_FLAG_OTHER_FORMSET;
        }
    }
    PublishDynamicPageCount();
    if (const auto orders = gBoardPages.TabOrders; gTabOrder.empty() && !orders.empty()) {
        const auto order = std::ranges::find(orders, ReadStoredBootFlow(), &TabOrder::Request);
        gTabOrder = (order != orders.end() ? *order : orders.front()).Forms;
    }
}

std::vector<UINT32> ListTabPages() {
    if (gTabOrder.empty() || Forms().SendForm) {
        return PagesThat(MayOpenFirst);
    }
    std::vector<UINT32> tabs;
    for (const UINT16 formId : gTabOrder) {
        tabs.append_range(
            PagesThat([&](const PageRecord& page) { return MayOpenFirst(page) && Names({.FormId = formId}, page); }));
    }
    return tabs;
}

std::vector<UINT32> PathToPage(UINT32 index) {
    std::vector<UINT32> path{index};
    // Links between formsets can make pages each other's parents.
    for (UINT32 parent = GetPageRecord(index)->ParentPage;
         parent != 0 && HasPage(parent) && !std::ranges::contains(path, parent);
         parent = GetPageRecord(parent)->ParentPage) {
        path.insert(path.begin(), parent);
    }
    return path;
}

UINT32 ChooseStartPage(UINT32 wanted) {
    if (HasPage(wanted) && !GetPageRecord(wanted)->Has(PAGE_FLAG_NOT_START)) {
        return wanted;
    }
    if (const auto roots = PagesThat(MayOpenFirst); !roots.empty()) {
        return roots.front();
    }
    const auto others = PagesThat(IsRootPage);
    return HasPage(wanted) || others.empty() ? wanted : others.front();
}

UINT32 FindPageInPlaceOf(UINT32 removed) {
    const EFI_HII_HANDLE driver = GetPageRecord(removed)->FormerHandle;
    const auto roots = PagesThat([&](const PageRecord& page) { return IsRootPage(page) && page.HiiHandle == driver; });
    return !roots.empty() ? roots.back() : ChooseStartPage(removed);
}
