// One form on the screen: its questions, inside the chrome that all pages share. It decides who gets an action.
#pragma once

#include "ui/frame.h"

class Chrome;
class PageHost;

class Page : public Object {
public:
    Page(UINT32 index, Chrome& chrome, PageHost& host);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Draw, for a screen that shows this page as it was before the last action. It may then do less.
    void DrawChanges();

    bool IsPopupOpen() const;
    // Goes to the parent page, unless a check of this page forbids leaving it. False on a root page.
    bool GoToParent();

    const UINT32 Index;
    Frame MainFrame;
    // Its form has changed, so that it is to be made anew before it is next used.
    bool Stale = false;

private:
    Control* ControlWithPopup() const;
    // True when the action has been handled.
    bool RouteToPopup(Control& owner, ActionRecord& action);
    bool Route(ActionRecord& action);

    Chrome& Around;
    PageHost& Host;
    // Draws what an idle tick has changed, if that is no more than the clock and a caret. False if it cannot.
    bool DrawIdleChanges();
    // The last action was a timer action that changed nothing but the clock, or a caret, or both.
    void NoteIdleChanges(bool clockTicked, Control* blinked);

    bool IdleChangesOnly = false;
    bool ClockTicked = false;
    // Until the next drawing.
    Control* Blinked = nullptr;
};
