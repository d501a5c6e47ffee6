// All that surrounds the questions of a page, and is the same for every page: tabs, help pane, bottom bar with clock
// and language, and the buttons of other features.
#pragma once

#include "graphics/graphic_screen_context.h"
#include "ui/focus_region.h"
#include "ui/header_items.h"
#include "ui/help_pane.h"
#include "ui/tab_strip.h"
#include "widgets/modal_loop.h"

class PageHost;

class Chrome final : public HeaderClockOwner, public BackdropPainter {
public:
    // There is one at a time, while the graphical screen is up.
    explicit Chrome(PageHost& host);
    ~Chrome();

    void ShowPage(UINT32 index) { Tabs.ShowPage(index); }

    // Before the questions are drawn.
    void DrawBackdrops();
    // After them. `focused` may be null.
    void Draw(const ControlRecord* focused);
    // Only what follows the focus: the help and the buttons of other features. The help pane is drawn again only if
    // what it shows has changed.
    void DrawForFocus(const ControlRecord* focused);
    void RefreshClock() override;
    // The help pane, while a page is what the user sees.
    void PaintIntoBackdrop(Surface backdrop) override;
    // For a pass in which nothing else has changed: the clock over what lies under it. False, with nothing drawn,
    // when the clock cannot be drawn alone.
    bool DrawClockAlone();
    // While easy mode fills the screen. The next drawing paints them again.
    void ReleaseBackdrops();

    // These are true when the action has been handled.
    // Tab, and the keys that belong to the region that Tab has chosen.
    bool HandleFocusKey(ActionRecord& action);
    // With `forAll`, every part sees the action even if one has handled it.
    bool HandleAction(ActionRecord& action, bool forAll);
    bool OfferTicksToClock(ActionRecord& action);
    // Whether the clock was the only part to handle the last timer action that HandleAction saw.
    bool OnlyClockTicked() const { return ClockTickedAlone; }

    Control* ItemWithPopup() const;

private:
    HeaderItem* ItemOf(FocusRegion region) const;
    bool CanHaveFocus(FocusRegion region) const;
    void DrawItem(FocusRegion region) const;
    // Whether a page is what the user sees, be it behind a dialog.
    bool IsShown() const;
    void DrawFollowingFocus(const ControlRecord* focused, bool wholeHelp);

    PageHost& Host;
    Backdrop TabBand;
    Backdrop BehindQuestions;
    Backdrop BottomBar;
    TabStrip Tabs;
    HelpPane Help;
    std::unique_ptr<HeaderItem> Clock = CreateHeaderClock();
    std::unique_ptr<HeaderItem> Language = CreateHeaderLanguageSelector();
    bool HasBeenDrawn = false;
    bool ClockTickedAlone = false;
};
