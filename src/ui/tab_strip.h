// The row of tabs, one for each root page. On a page below a root it also shows a back button and the path to the page.
#pragma once

#include "widgets/button.h"

class PageHost;

#include <optional>
#include <vector>

class TabStrip : public Object {
public:
    explicit TabStrip(PageHost& host);

    // Also after the forms or the language have changed.
    void ShowPage(UINT32 index);

    EFI_STATUS Draw() override;
    // A click on the back button is not handled: it becomes the pointer's "back" event, which the page takes like Esc.
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    struct Tab {
        UINT32 PageIndex;
        String Title;
        // Null without memory, and for a tab that lies beyond the strip's end.
        std::unique_ptr<Button> Face;
    };

    void MakeTabs(std::span<const UINT32> pages);
    void DrawTab(UINTN index);
    bool RouteActionToTabBar(ActionRecord& action);

    PageHost& Host;
    std::vector<Tab> Tabs;
    // None on a root page that has no tab.
    std::optional<UINTN> CurrentTab;
    Button BackButton;
    // Of a page below a root.
    std::optional<String> Breadcrumb;
};
