#include "ui/chrome.h"

#include "art/chrome.h"
#include "graphics/graphic_screen_context.h"
#include "ui/page_host.h"
#include "ui/screen_mode.h"
#include "ui/setup_extensions.h"
#include "widgets/help_tip.h"
#include "widgets/modal_loop.h"

namespace {

// From the top of the bottom bar down to the clock.
constexpr int BOTTOM_BAR_MARGIN = 5;
constexpr int FOCUS_REGION_COUNT = 4;

Chrome* gChrome = nullptr;

Rect AreaOf(FrameType frame) {
    return CurrentLayout().Frame(frame).Area;
}

// With the back button and the path above them.
Rect AreaOfQuestions() {
    const Rect frame = AreaOf(FrameType::Main);
    return Rect::FromEdges(frame.X, CurrentLayout().Breadcrumb.BackButton.Y, frame.Right(), frame.Bottom());
}

} // namespace

Chrome::Chrome(PageHost& host)
    : Host{host}, TabBand{{0, AreaOf(FrameType::TabStrip).Y}, &ART_TAB_BAND}, BehindQuestions{AreaOfQuestions()},
      BottomBar{{0, AreaOf(FrameType::HeaderClock).Y - BOTTOM_BAR_MARGIN}, &ART_BOTTOM_BAR}, Tabs{host} {
    gChrome = this;
    gFocusRegion = FocusRegion::Frames;
    gHeaderClock = this;
    gGraphicScreenContext->HelpPanePainter = this;
}

Chrome::~Chrome() {
    gGraphicScreenContext->HelpPanePainter = nullptr;
    gHeaderClock = nullptr;
    gFocusRegion = FocusRegion::Frames;
    gChrome = nullptr;
}

bool Chrome::IsShown() const {
    return HasBeenDrawn && !IsEasyModeShown();
}

void Chrome::DrawBackdrops() {
    TabBand.Draw();
    BehindQuestions.Draw();
    BottomBar.Draw();
}

void Chrome::ReleaseBackdrops() {
    TabBand.Release();
    BehindQuestions.Release();
    BottomBar.Release();
    Help.ReleasePlate();
}

void Chrome::Draw(const ControlRecord* focused) {
    HasBeenDrawn = true;
    Ignore(Tabs.Draw());
    DrawItem(FocusRegion::Clock);
    DrawItem(FocusRegion::Language);
    DrawFollowingFocus(focused, true);
}

void Chrome::DrawForFocus(const ControlRecord* focused) {
    DrawFollowingFocus(focused, false);
}

void Chrome::DrawFollowingFocus(const ControlRecord* focused, bool wholeHelp) {
    Help.Describe(focused);
    Ignore(wholeHelp ? Help.Draw() : Help.DrawChanges());
    gSetupExtensions.Favorites.Buttons.Draw();
    gSetupExtensions.EasyMode.SwitchButton.Draw();
    Ignore(DrawHelpTip());
}

void Chrome::DrawItem(FocusRegion region) const {
    if (HeaderItem* item = ItemOf(region)) {
        item->SetFocus(gFocusRegion == region);
        Ignore(item->Draw());
    }
}

void Chrome::PaintIntoBackdrop(Surface backdrop) {
    if (IsShown()) {
        Help.PaintIntoPopupBackdrop(backdrop);
    }
}

void Chrome::RefreshClock() {
    if (IsShown() && Clock && !Clock->PopupOpen) {
        DrawItem(FocusRegion::Clock);
    }
}

bool Chrome::DrawClockAlone() {
    if (!IsShown() || !Clock || Clock->PopupOpen) {
        return false;
    }
    // Where the clock is solid, its own picture is all that shows.
    const Rect area = Clock->DrawnArea();
    const Rect solid = Clock->SolidColumns().Intersection(area);
    const bool spansArea = solid.Y == area.Y && solid.Bottom() == area.Bottom();
    const Rect left = spansArea ? Rect::FromEdges(area.X, area.Y, solid.X, area.Bottom()) : area;
    const Rect right = spansArea ? Rect::FromEdges(solid.Right(), area.Y, area.Right(), area.Bottom()) : Rect{};
    if (IsError(BottomBar.DrawPart(left)) || IsError(BottomBar.DrawPart(right))) {
        return false;
    }
    DrawItem(FocusRegion::Clock);
    return true;
}

HeaderItem* Chrome::ItemOf(FocusRegion region) const {
    return region == FocusRegion::Clock ? Clock.get() : region == FocusRegion::Language ? Language.get() : nullptr;
}

Control* Chrome::ItemWithPopup() const {
    for (HeaderItem* item : {Clock.get(), Language.get()}) {
        if (item != nullptr && item->PopupOpen) {
            return item;
        }
    }
    return nullptr;
}

bool Chrome::CanHaveFocus(FocusRegion region) const {
    return region == FocusRegion::Frames || (region == FocusRegion::Help && Help.CanScroll()) ||
           ItemOf(region) != nullptr;
}

bool Chrome::HandleFocusKey(ActionRecord& action) {
    switch (action.Code()) {
    case ACTION_NEXT_ITEM:
        do {
            gFocusRegion = static_cast<FocusRegion>((static_cast<int>(gFocusRegion) + 1) % FOCUS_REGION_COUNT);
        } while (!CanHaveFocus(gFocusRegion));
        return true;
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_SELECT:
        if (HeaderItem* item = ItemOf(gFocusRegion)) {
            item->OpenPopup();
            return true;
        }
        return gFocusRegion == FocusRegion::Help && Help.Scroll(action);
    default:
        if (std::exchange(gFocusRegion, FocusRegion::Frames) != FocusRegion::Frames) {
            // Nobody else may take the key, and the region would go on looking focused.
            Host.ShowNow();
        }
        return false;
    }
}

bool Chrome::HandleAction(ActionRecord& action, bool forAll) {
    const bool isTimer = action.IsTimer();
    bool handled = false;
    // True when the part has handled the action.
    const auto offer = [&](auto handle) {
        const bool byPart = (forAll || !handled) && Handled(handle(action));
        handled |= byPart;
        return byPart;
    };
    const auto offerTo = [&](Object* part) {
        return offer(
            [&](ActionRecord& offered) { return part != nullptr ? part->HandleAction(offered) : NOT_HANDLED; });
    };
    if (action.IsPointer()) {
        offer(gSetupExtensions.Favorites.Buttons.HandleAction);
        offer(gSetupExtensions.EasyMode.SwitchButton.HandleAction);
    }
    bool byOthers = offerTo(&Tabs);
    bool byClock = false;
    // Keys reach the rest only through the focus region.
    if (!action.IsKey()) {
        byOthers |= offerTo(&Help);
        byClock = offerTo(Clock.get());
        byOthers |= offerTo(Language.get());
    }
    if (isTimer) {
        ClockTickedAlone = byClock && !byOthers;
    }
    return handled;
}

bool Chrome::OfferTicksToClock(ActionRecord& action) {
    return Clock && !Clock->PopupOpen && Handled(Clock->HandleAction(action));
}
