#include "ui/page_tree.h"

#include "core/boot_flow_state.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"

namespace {

struct FormName {
    EFI_GUID FormSet;
    UINT16 FormId;
    // Null for the form of any driver.
    EFI_HII_HANDLE Handle = nullptr;

    bool Names(const PageRecord& page) const {
        return page.FormId == FormId && (Handle == nullptr || Handle == page.HiiHandle) &&
               Forms().FormSetGuid(page) == FormSet;
    }
};

constexpr FormName BoardForm(UINT16 formId) {
    return {SetupFormSetGuid, formId};
}

constexpr FormName ROOT_PAGES[] = {
    BoardForm(0x29DA), BoardForm(0x2712), BoardForm(0x2715), BoardForm(0x2716), BoardForm(0x29DB), BoardForm(0x2817),
    BoardForm(0x281A), BoardForm(0x29EF), BoardForm(0x29F2), BoardForm(0x29F0), BoardForm(0x29F6),
};

constexpr FormName PAGES_WITHOUT_TAB[] = {BoardForm(0x2710), {"ACA9F304-21E2-4852-9875-7FF4881D67A5"_guid, 0}};

constexpr FormName USUAL_TABS[] = {
    BoardForm(0x29DA), BoardForm(0x29DB), BoardForm(0x2817), BoardForm(0x281A),
    BoardForm(0x29EF), BoardForm(0x29F2), BoardForm(0x29F0), BoardForm(0x29F6),
};

struct TabOrder {
    BootFlow Request;
    std::span<const FormName> Tabs;
};

// The first also serves every request that has none of its own.
constexpr TabOrder TAB_ORDERS[] = {{BOOT_FLOW_NORMAL, USUAL_TABS}};

// Chosen once for a boot. While it is empty, every root page has a tab.
std::span<const FormName> gTabOrder;

bool IsAmong(std::span<const FormName> names, const PageRecord& page) {
    return std::ranges::any_of(names, [&](const FormName& name) { return name.Names(page); });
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
        if (IsAmong(ROOT_PAGES, page)) {
            page.ParentPage = 0;
        }
        if (IsAmong(PAGES_WITHOUT_TAB, page)) {
            page.Flags = (page.Flags | PAGE_FLAG_NOT_START) & ~PAGE_FLAG_OTHER_FORMSET;
        }
    }
    PublishDynamicPageCount();
    if (gTabOrder.empty()) {
        const auto* order = std::ranges::find(TAB_ORDERS, ReadStoredBootFlow(), &TabOrder::Request);
        gTabOrder = (order != std::end(TAB_ORDERS) ? *order : TAB_ORDERS[0]).Tabs;
    }
}

std::vector<UINT32> ListTabPages() {
    if (gTabOrder.empty() || Forms().SendForm) {
        return PagesThat(MayOpenFirst);
    }
    std::vector<UINT32> tabs;
    for (const FormName& name : gTabOrder) {
        tabs.append_range(PagesThat([&](const PageRecord& page) { return MayOpenFirst(page) && name.Names(page); }));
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
