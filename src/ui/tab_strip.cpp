#include "ui/tab_strip.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_metrics.h"
#include "ui/board_pages.h"
#include "ui/breadcrumb.h"
#include "ui/focus_region.h"
#include "ui/page_host.h"
#include "ui/page_tree.h"

namespace {

// At rest, under the pointer, and chosen: the order of ButtonFace.
constexpr Color TITLE_COLORS[] = {0xFFFFFF, 0xFFB6B6, 0xFF0000};

const ImageRecord& TabIconImage(UINTN tab, ButtonFace look) {
    const auto icons = gBoardPages.TabIcons;
    if (icons.empty()) {
        return CachedImage(Artwork{});
    }
    const UINTN last = icons.size() - 1;
    return CachedImage(icons[Forms().SendForm ? last : std::min(tab, last)][static_cast<UINTN>(look)]);
}

} // namespace

TabStrip::TabStrip(PageHost& host) : Host{host} {
    BackButton.SetFaces({ART_BACK_BUTTON, ART_BACK_BUTTON_HOVER});
    BackButton.SetPosition(CurrentLayout().Breadcrumb.BackButton);
    BackButton.MarkButtonClicked();
}

void TabStrip::ShowPage(UINT32 index) {
    const std::vector<UINT32> pages = ListTabPages();
    if (!std::ranges::equal(pages, Tabs, {}, {}, &Tab::PageIndex)) {
        MakeTabs(pages);
    }
    const std::vector<UINT32> path = PathToPage(index);
    CurrentTab.reset();
    for (UINTN tab = 0; tab < Tabs.size(); ++tab) {
        const PageRecord& page = *GetPageRecord(Tabs[tab].PageIndex);
        Tabs[tab].Title = JoinTextSegments(HiiText(page.HiiHandle, page.TitleId));
        if (page.PageNumber == path.front()) {
            CurrentTab = tab;
        }
    }
    Breadcrumb = path.size() > 1 ? std::optional{BuildBreadcrumb(Host, path)} : std::nullopt;
}

void TabStrip::MakeTabs(std::span<const UINT32> pages) {
    Tabs.clear();
    const Rect strip = CurrentLayout().Frame(FrameType::TabStrip).Area;
    Point position = strip.Origin();
    for (const UINT32 page : pages) {
        auto face = TryMake<Button>().value_or(nullptr);
        if (face) {
            if (Forms().SendForm) {
                face->SetFaces({ART_TAB_WIDE, ART_TAB_WIDE_HOVER, ART_TAB_WIDE_CHOSEN});
            } else {
                face->SetFaces({ART_TAB, ART_TAB_HOVER, ART_TAB_CHOSEN});
            }
            face->SetPosition(position);
            face->MarkButtonClicked();
            position.X = face->Bounds().Right() + CurrentLayout().TabBar.Spacing;
        }
        Tabs.push_back({page, {}, face && face->Bounds().Right() <= strip.Right() ? std::move(face) : nullptr});
    }
}

EFI_STATUS TabStrip::Draw() {
    for (UINTN tab = 0; tab < Tabs.size(); ++tab) {
        if (Tabs[tab].Face) {
            DrawTab(tab);
        }
    }
    if (!Breadcrumb) {
        return EFI_SUCCESS;
    }
    TRY(BackButton.Draw());
    const BreadcrumbMetrics& metrics = CurrentLayout().Breadcrumb;
    const Rect back = BackButton.Bounds();
    return CreateEllipsisTextLayer({back.Right() + metrics.Gap, back.Y, metrics.Width, back.Height}, *Breadcrumb,
                                   {.Font = CurrentLayout().Font, .Flags = TEXT_LEFT | TEXT_ELLIPSIS});
}

void TabStrip::DrawTab(UINTN index) {
    Button& face = *Tabs[index].Face;
    face.SetState(BUTTON_PRESSED, CurrentTab == index && gFocusRegion == FocusRegion::Frames);
    Ignore(face.Draw());
    const ButtonFace look = face.Is(BUTTON_PRESSED) ? ButtonFace::Pressed
                            : face.Is(BUTTON_HOVER) ? ButtonFace::Focus
                                                    : ButtonFace::Normal;
    const TabBarMetrics& metrics = CurrentLayout().TabBar;
    const FontSize font = gGraphicScreenContext->LanguageFont;
    const ImageRecord& icon = TabIconImage(index, look);
    const int room = face.Bounds().Width - metrics.IconGap - icon.Width();
    const String title = CutWithEllipsis(Tabs[index].Title, font, room - 2);
    const int iconX = face.Bounds().X + (room - StringPixelWidth(title, font)) / 2 - 1;
    Ignore(CreateImageLayer({iconX, metrics.IconY}, icon));
    Ignore(CreateTextLayer({iconX + icon.Width() + metrics.IconGap, metrics.TextY}, title,
                           {.Font = font, .Text = TITLE_COLORS[static_cast<UINTN>(look)]}));
}

EFI_STATUS TabStrip::HandleAction(ActionRecord& action) {
    if (IsModalPage(Host.CurrentPage())) {
        return NOT_HANDLED;
    }
    if (action.IsPointer()) {
        return RouteActionToTabBar(action) ? EFI_SUCCESS : NOT_HANDLED;
    }
    const ActionCode code = action.Code();
    if (Tabs.empty() || (code != ACTION_LEFT && code != ACTION_RIGHT)) {
        return NOT_HANDLED;
    }
    const UINTN step = code == ACTION_RIGHT ? 1 : Tabs.size() - 1;
    Host.GoToPage(Tabs[(CurrentTab.value_or(0) + step) % Tabs.size()].PageIndex);
    return EFI_SUCCESS;
}

bool TabStrip::RouteActionToTabBar(ActionRecord& action) {
    bool handled =
        std::exchange(gFocusRegion, FocusRegion::Frames) != FocusRegion::Frames && action.Code() == ACTION_POINTER_MOVE;
    for (UINTN tab = 0; tab < Tabs.size(); ++tab) {
        if (Button* face = Tabs[tab].Face.get(); face != nullptr && Handled(face->HandleAction(action))) {
            handled = true;
            if (face->Clicked && CurrentTab != tab) {
                Host.GoToPage(Tabs[tab].PageIndex);
            }
        }
    }
    if (!Breadcrumb) {
        BackButton.SetState(BUTTON_HOVER, false);
    } else if (Handled(BackButton.HandleAction(action))) {
        handled = !BackButton.Clicked;
        if (BackButton.Clicked) {
            action.Pointer.EventCode = POINTER_EVENT_BACK;
        }
    }
    return handled;
}
