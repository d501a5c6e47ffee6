// What a page, its frame and its rows may ask of the screen that shows them. They are handed it when they are made,
// so that none of them reaches for the application.
#pragma once

#include "uefi/types.h"

class FormScreen;
class Page;

class PageHost {
public:
    virtual UINT32 CurrentPage() const = 0;
    // Null if there is no such form, or no memory.
    virtual Page* PageAt(UINT32 index) = 0;
    // Takes effect with the next drawing, unless a check of the page that is shown forbids leaving it.
    virtual void GoToPage(UINT32 index) = 0;
    // Puts the page on the screen as it is now. Safe inside an action.
    virtual void ShowNow() = 0;
    virtual void SetExitRequested(bool requested) = 0;
    // What the form engine talks to while this host shows the pages; null when no setup screen runs.
    virtual FormScreen* Screen() = 0;

protected:
    ~PageHost() = default;
};
