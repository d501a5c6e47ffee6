#include "ui/breadcrumb.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "ui/page.h"
#include "ui/page_host.h"

namespace {

constexpr StringView CUT_MARK = u"...";
constexpr StringView SEPARATOR = u"\\";

String TitleOf(UINT32 index) {
    const PageRecord& page = *GetPageRecord(index);
    return JoinTextSegments(HiiText(page.HiiHandle, page.TitleId));
}

// The prompt of the link that the user has followed. A page that was reached in another way goes by its title.
String NameOf(PageHost& host, UINT32 index, UINT32 parent) {
    const Page* above = host.PageAt(parent);
    const Control* link = above != nullptr ? above->MainFrame.CurrentControl() : nullptr;
    if (link == nullptr || link->ControlInfo.RefTargetPage != index) {
        return TitleOf(index);
    }
    return JoinTextSegments(HiiText(link->ControlInfo.HiiHandle, link->ControlInfo.PromptId));
}

String JoinWithinLimits(String beginning, const String& name) {
    const BreadcrumbMetrics& limits = CurrentLayout().Breadcrumb;
    const FontSize font = CurrentLayout().Font;
    String end = String{SEPARATOR} + name;
    const auto fitting = [&] {
        const int characters = limits.MaxLength - 1 - static_cast<int>(end.size());
        return std::min<UINTN>(FitCharCount(beginning, font, std::max(limits.Width - StringPixelWidth(end, font), 0)),
                               std::max(characters, 0));
    };
    if (fitting() < beginning.size()) {
        end.insert(0, CUT_MARK);
        beginning.resize(fitting());
    }
    return beginning + end;
}

} // namespace

String BuildBreadcrumb(PageHost& host, std::span<const UINT32> pages) {
    String path = TitleOf(pages.front());
    const UINTN last = pages.size() - 1;
    for (UINTN level = 1; level < last; ++level) {
        path.append(SEPARATOR).append(NameOf(host, pages[level], pages[level - 1]));
    }
    return JoinWithinLimits(std::move(path), NameOf(host, pages[last], pages[last - 1]));
}
